#pragma once

#include <filesystem>
#include <string_view>

#include "platform/engine/data/files.h"

/// Writing many files safely against a kill and a power cut. Failures throw std::system_error.
namespace Kivo {

/// A file that gets its real name only once it is whole, and otherwise goes with the object.
class PendingFile {
public:
    /// Makes the folder when it is missing.
    explicit PendingFile(const std::filesystem::path& folder);
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    void Append(std::string_view bytes) { _file.WriteAll(bytes); }
    /// Replaces any file of that name. It does not wait for the disk: see SyncFileSystem.
    void MoveTo(const std::filesystem::path& target);

private:
    std::filesystem::path _path;
    Files::Descriptor _file;
};

/// Waits until everything written to the folder's file system would survive a power cut. One call for a
/// thousand files costs far less than a sync of each.
void SyncFileSystem(const std::filesystem::path& folder);

} // namespace Kivo
