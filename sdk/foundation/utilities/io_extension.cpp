/*
 * Cuts path texts into parts and makes, empties, deletes and lists folders. Most text functions
 * first turn backslashes into "/" and then cut at the last mark; what a missing mark means depends
 * on the helper, since BeforeLast throws and AfterLast returns the whole text. The folder
 * functions work on the file system directly and keep no state between calls.
 */
#include "sdk/foundation/utilities/io_extension.h"

#include <filesystem>
#include <stdexcept>

#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "sdk/foundation/utilities/file_util.h"
#include "sdk/foundation/utilities/folder_listing.h"
#include "sdk/foundation/utilities/letter_case.h"
#include "sdk/foundation/utilities/string_extention.h"

namespace Kivo::IOExtension {
namespace {

namespace fs = std::filesystem;

std::string WithSlashes(std::string_view path) {
    return Text::ReplaceAll(path, "\\", "/");
}

std::size_t RequireLast(std::string_view path, char mark) {
    const std::size_t place = path.rfind(mark);
    if (place == std::string_view::npos) {
        throw std::invalid_argument(Format("The path \"{}\" holds no \"{}\"", path, mark));
    }
    return place;
}

std::string BeforeLast(std::string_view path, char mark) {
    return std::string(path.substr(0, RequireLast(path, mark)));
}

std::string AfterLast(std::string_view path, char mark) {
    const std::size_t place = path.rfind(mark);
    return std::string(place == std::string_view::npos ? path : path.substr(place + 1));
}

// `foldedSuffix` must already be folded, which the caller does once for the whole walk. An empty
// one matches every file.
void CollectFiles(const fs::path& dir, bool isRecursive, const std::string& foldedSuffix,
                  std::vector<std::string>& found) {
    const Detail::FolderListing listing = Detail::ListFolder(dir);
    for (const fs::path& file : listing.files) {
        if (LetterCase::Fold(file.native()).ends_with(foldedSuffix)) {
            found.push_back(file);
        }
    }
    for (const fs::path& folder : listing.folders) {
        // Skipping links also keeps a link to a parent folder from causing endless recursion.
        if (isRecursive && !fs::is_symlink(folder)) {
            CollectFiles(folder, isRecursive, foldedSuffix, found);
        }
    }
}

} // namespace

std::string CreateDirIfNotExists4FilePath(std::string path) {
    MakeFileDirectoryExist(path);
    return path;
}

std::string CreateDirIfNotExists(std::string dir) {
    MakeDirectoryExist(dir);
    return dir;
}

void MakeFileDirectoryExist(std::string_view path) {
    // A bare name such as "a.txt" has no parent, so there is nothing to make. "a/b/" has the
    // parent "a/b", so the whole path is made.
    if (const std::string dir = GetPathParentFolder(path); !dir.empty()) {
        MakeDirectoryExist(dir);
    }
}

void MakeDirectoryExist(std::string_view path) {
    fs::create_directories(path);
}

void DeleteDirIfExists(std::string_view dir) {
    if (fs::is_directory(dir)) {
        // The check above follows links, but the trimmed path makes the removal take the link
        // itself. Unlike FileUtil::DeleteDir this spares no file.
        fs::remove_all(Detail::FolderEntry(dir));
    }
}

void EmptyDirIfExists(std::string_view dir) {
    if (fs::is_directory(dir)) {
        // When `dir` is a link, a real empty folder takes its place and the link's target keeps
        // its content.
        DeleteDirIfExists(dir);
        MakeDirectoryExist(dir);
    }
}

bool DeleteFileIfExists(std::string_view file) {
    // The check comes first because the removal alone would also take an empty folder.
    return FileUtil::Exists(file) && fs::remove(file);
}

void OpenFolder(std::string_view /*path*/) {}

std::vector<std::string> GetDirSubFilePathList(std::string_view dir, bool isRecursive,
                                               std::string_view suffix) {
    std::vector<std::string> found;
    // Made absolute here so that every path found below is a full one, without "." or ".." parts.
    CollectFiles(fs::absolute(dir).lexically_normal(), isRecursive, LetterCase::Fold(suffix), found);
    return found;
}

std::vector<std::string> GetDirSubDirNameList(std::string_view dir) {
    std::vector<std::string> names;
    for (const fs::path& folder : Detail::ListFolder(dir).folders) {
        names.push_back(folder.filename());
    }
    return names;
}

std::string CombinePath(std::string_view path, std::string_view other) {
    return fs::path(path) / other;
}

std::string GetPathParentFolder(NullableText path) {
    return fs::path(path.orEmpty).parent_path();
}

std::string MakePathStandard(std::string_view path) {
    return WithSlashes(Detail::TrimWhiteSpace(path));
}

std::string GetDirectoryName(std::string_view fileName) {
    // " a\b\c.txt " gives "a/b", and "/c.txt" gives an empty text.
    return BeforeLast(MakePathStandard(fileName), '/');
}

std::string GetFileName(std::string_view path, char separator) {
    return AfterLast(MakePathStandard(path), separator);
}

std::string GetFileNameWithoutExtention(std::string_view fileName, char separator) {
    return GetFilePathWithoutExtention(GetFileName(fileName, separator));
}

std::string GetFilePathWithoutExtention(std::string_view fileName) {
    // Without a "." the search yields the largest size, and the cut then keeps the whole text.
    return std::string(fileName.substr(0, fileName.rfind('.')));
}

std::string GetFileName(std::string_view absOrAssetsPath) {
    return AfterLast(WithSlashes(absOrAssetsPath), '/');
}

std::string GetLastDirName(std::string_view absOrAssetsPath) {
    std::string path = WithSlashes(absOrAssetsPath);
    // Drops one closing "/", after which "a/b/" and "a/b" both give "b". Without this the first
    // would give an empty text.
    if (path.ends_with('/')) {
        path.pop_back();
    }
    return AfterLast(path, '/');
}

std::string GetDirPath(std::string_view absOrAssetsPath) {
    return BeforeLast(WithSlashes(absOrAssetsPath), '/');
}

std::string GetFileNameWithoutExtend(std::string_view absOrAssetsPath) {
    // The folders are cut off first, so a "." in a folder's name does not count: "a.b/c.d.txt"
    // gives "c.d".
    return BeforeLast(GetFileName(absOrAssetsPath), '.');
}

std::string GetFileExtendName(std::string_view absOrAssetsPath) {
    // The cut starts at the mark itself, so "a/b.png" gives ".png" with its dot.
    return std::string(absOrAssetsPath.substr(RequireLast(absOrAssetsPath, '.')));
}

} // namespace Kivo::IOExtension
