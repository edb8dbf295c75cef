/*
 * Builds, deletes and copies folder trees, and reads and writes whole files. The tree functions
 * list one folder at a time and call themselves for its subfolders, with symbolic links told apart
 * so that no walk leaves the tree. The asynchronous functions move their arguments into a worker
 * task that runs the synchronous ones, so both share one behaviour.
 */
#include "sdk/foundation/utilities/file_util.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/engine/async/workers.h"
#include "platform/engine/data/files.h"
#include "sdk/foundation/logging/log.h"
#include "sdk/foundation/utilities/folder_listing.h"

namespace Kivo::FileUtil {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view Tag = "FileUtil";

// Compares whole path components: "/a/b/c" is within "/a/b", "/a/bc" is not, and a folder is
// within itself. `folder` must exist; `path` need not yet.
bool IsWithin(const fs::path& path, const fs::path& folder) {
    const fs::path inner = fs::weakly_canonical(fs::absolute(path));
    const fs::path outer = fs::canonical(folder);
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

void CopyReplacing(const fs::path& source, const fs::path& target, fs::copy_options options) {
    // Through a link both may be one file, whose only copy the removal would take.
    if (std::error_code missing; !fs::equivalent(source, target, missing)) {
        fs::remove(target);
        fs::copy(source, target, options);
    }
}

} // namespace

void DeleteDir(const fs::path& dir) {
    if (!fs::is_directory(dir)) {
        return;
    }
    const fs::path entry = Detail::FolderEntry(dir);
    if (!fs::is_symlink(entry)) {
        // The listing is complete before anything is removed, so no removal disturbs a running
        // iteration.
        const Detail::FolderListing listing = Detail::ListFolder(entry);
        for (const fs::path& file : listing.files) {
            if (!file.native().ends_with(".meta")) {
                fs::remove(file);
            }
        }
        std::ranges::for_each(listing.folders, DeleteDir);
    }
    // Fails on a folder that is not empty, which is how a spared file stops the deletion; what was
    // removed before stays removed. For a link only the link goes.
    fs::remove(entry);
}

void CreateDir(const fs::path& dir, bool clean) {
    if (clean) {
        DeleteDir(dir);
    }
    fs::create_directories(dir);
}

void CopyDir(const fs::path& from, const fs::path& to) {
    if (!fs::is_directory(from)) {
        return;
    }
    // Must come before the target is made: a target inside the source would be listed as one of
    // its subfolders and copied into itself without end.
    if (IsWithin(to, from)) {
        throw std::invalid_argument("Cannot copy the folder " + from.string() + " into itself");
    }
    // Does not clean, so files that only the target has survive the copy.
    CreateDir(to);
    const Detail::FolderListing listing = Detail::ListFolder(from);
    for (const fs::path& file : listing.files) {
        if (const std::string name = file.filename(); !name.starts_with('.') && !name.starts_with('~')) {
            CopyReplacing(file, to / name, fs::copy_options::none);
        }
    }
    for (const fs::path& folder : listing.folders) {
        // CopyDir would follow the link and copy what it leads to.
        if (fs::is_symlink(folder)) {
            CopyReplacing(folder, to / folder.filename(), fs::copy_options::copy_symlinks);
        } else {
            CopyDir(folder, to / folder.filename());
        }
    }
}

std::optional<std::string> ReadFile(const fs::path& file) {
    return Files::Read(file);
}

Future<std::optional<std::string>> ReadFileAsync(fs::path file) {
    return Workers::Run([file = std::move(file)] { return ReadFile(file); });
}

void WriteFile(const fs::path& file, std::string_view content) {
    try {
        // A link, a device or a pipe leads to something else, which is written through; a file is replaced
        // whole.
        if (const fs::file_status status = fs::symlink_status(file);
            status.type() == fs::file_type::not_found || fs::is_regular_file(status)) {
            Files::WriteAtomically(file, content);
        } else {
            Files::Write(file, content);
        }
    } catch (const std::exception& error) {
        Log::E(Tag, error.what());
    }
}

Future<> WriteFileAsync(fs::path file, std::string content) {
    return Workers::Run([file = std::move(file), content = std::move(content)] { WriteFile(file, content); });
}

bool Exists(const fs::path& file) {
    // Receiving the error here turns a failed query into false instead of an exception.
    std::error_code unreachable;
    return fs::is_regular_file(file, unreachable);
}

} // namespace Kivo::FileUtil
