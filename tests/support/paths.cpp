/*
 * Resolves paths against folders fixed at build time, and provides two objects that undo their
 * effect on the file system or the process when they go.
 */
#include "tests/support/paths.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <system_error>

namespace Kivo::Testing {

std::filesystem::path SourcePath(const std::filesystem::path& relative) {
    return KIVO_SOURCE_DIR / relative;
}

std::filesystem::path BuildPath(const std::filesystem::path& relative) {
    return KIVO_BINARY_DIR / relative;
}

const char* Emulator() {
    return KIVO_EMULATOR;
}

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "kivo-test-XXXXXX";
    // mkdtemp replaces the X's in the string itself, so `pattern` then holds the real name.
    if (!mkdtemp(pattern.data())) {
        throw std::system_error(errno, std::generic_category(), "Cannot make a temporary folder");
    }
    _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    // Ignored, the signal no longer kills the process, and the write fails with EFBIG instead.
    // Only the soft limit changes, which lets the destructor raise it again without privileges.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &_previous);
    const rlimit limit{bytes, _previous.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &_previous);
}

} // namespace Kivo::Testing
