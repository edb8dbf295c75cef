#pragma once

#include <filesystem>

#include <sys/resource.h>

namespace Kivo::Testing {

/// A path below the source tree, or below the build folder of this test.
std::filesystem::path SourcePath(const std::filesystem::path& relative);
std::filesystem::path BuildPath(const std::filesystem::path& relative);

/// The program that runs this build's programs, such as "qemu-arm"; empty in a native build.
const char* Emulator();

/// A new, empty folder that goes with the object.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return _path / relative; }

private:
    std::filesystem::path _path;
};

/// While it lives, no file can grow past the size: a full disk for this process, which its writes see as
/// "File too large".
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    rlimit _previous{};
};

} // namespace Kivo::Testing
