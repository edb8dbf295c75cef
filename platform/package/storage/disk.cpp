/*
 * Writes a file under a temporary name and renames it once it is whole, so the target name never
 * shows a half-written file. The rename does not wait for the disk; SyncFileSystem does that for
 * many files at once.
 */
#include "platform/package/storage/disk.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace Kivo {
namespace {

void Check(bool succeeded, const char* action, const std::filesystem::path& folder) {
    if (!succeeded) {
        // Saved first, because building the message may change errno.
        const int error = errno;
        throw std::system_error(error, std::generic_category(), action + folder.string());
    }
}

} // namespace

PendingFile::PendingFile(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::string name = (folder / "XXXXXX").string();
    // Replaces the six X's in `name` itself, so the path is known only after this call.
    _file = Files::Descriptor(mkostemp(name.data(), O_CLOEXEC));
    Check(static_cast<bool>(_file), "Cannot create a file in ", folder);
    _path = name;
}

PendingFile::~PendingFile() {
    if (!_path.empty()) {
        unlink(_path.c_str());
    }
}

void PendingFile::MoveTo(const std::filesystem::path& target) {
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::rename(_path, target);
    // An empty path tells the destructor that nothing is left to delete. If the rename throws, the
    // path stays and the temporary file goes.
    _path.clear();
    // Only a hint. The disk then works beside the next transfers, and leaves little for the sync.
    sync_file_range(_file.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

void SyncFileSystem(const std::filesystem::path& folder) {
    const Files::Descriptor descriptor = Files::Descriptor::Open(folder, O_RDONLY | O_DIRECTORY);
    Check(syncfs(descriptor.Get()) == 0, "Cannot sync ", folder);
}

} // namespace Kivo
