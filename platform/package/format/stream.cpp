/*
 * Reads and writes files through a buffered C FILE that carries an advisory lock. FileStream
 * reports failed calls through Check, which reads errno and so must come right after the call it
 * judges. ReadToEnd rests on the virtual Read alone and thus serves any Stream.
 */
#include "platform/package/format/stream.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <sys/file.h>
#include <sys/stat.h>

#include "platform/engine/data/format.h"

namespace Kivo {
namespace {

/// "e" closes the file on exec.
const char* ModeText(FileMode mode, FileAccess access) {
    // Create opens for reading and writing whatever access was asked for, and empties an existing
    // file.
    if (mode == FileMode::Create) {
        return "w+e";
    }
    return access == FileAccess::Read ? "re" : "r+e";
}

} // namespace

void Stream::ReadToEnd(const std::function<void(std::string_view)>& consume, std::size_t bufferSize) {
    std::vector<char> buffer(bufferSize);
    // The buffer is reused, so a piece is valid only until `consume` returns.
    while (const std::size_t count = Read(buffer, 0, buffer.size())) {
        consume({buffer.data(), count});
    }
}

FileStream::FileStream(const std::filesystem::path& path, FileMode mode, FileAccess access, FileShare share)
    : _path(path), _file(std::fopen(path.c_str(), ModeText(mode, access))) {
    Check(_file != nullptr, "open");
    // Some file systems have no locks, which is no reason not to read.
    const int lock = share == FileShare::None ? LOCK_EX : LOCK_SH;
    // Without waiting, a conflicting lock fails at once with EWOULDBLOCK; other failures are let
    // through.
    Check(flock(fileno(_file.get()), lock | LOCK_NB) == 0 || errno != EWOULDBLOCK, "share");
}

void FileStream::Closer::operator()(std::FILE* file) const {
    // Closing alone leaves the lock in place for as long as anything else refers to the open file.
    flock(fileno(file), LOCK_UN);
    std::fclose(file);
}

std::size_t FileStream::Read(std::span<char> array, std::size_t offset, std::size_t count) {
    // Subtracts rather than adds, so that a huge count cannot wrap: offset 8 in an array of 10
    // allows 2.
    if (offset > array.size() || count > array.size() - offset) {
        throw std::out_of_range("The range to read into is not within the array");
    }
    if (count == 0) {
        return 0;
    }
    const std::size_t read = std::fread(array.data() + offset, 1, count, _file.get());
    // A short count means either the end or an error, and ferror tells them apart.
    Check(read == count || !std::ferror(_file.get()), "read");
    return read;
}

void FileStream::Seek(std::int64_t position) {
    Check(fseeko(_file.get(), position, SEEK_SET) == 0, "seek in");
}

std::int64_t FileStream::Position() const {
    const std::int64_t position = ftello(_file.get());
    Check(position >= 0, "seek in");
    return position;
}

std::int64_t FileStream::Length() const {
    struct stat status {};
    Check(fstat(fileno(_file.get()), &status) == 0, "measure");
    return status.st_size;
}

void FileStream::Write(std::string_view bytes) {
    Check(std::fwrite(bytes.data(), 1, bytes.size(), _file.get()) == bytes.size(), "write");
    // Empties the C buffer, so that a failure shows here and not at a later call.
    Check(std::fflush(_file.get()) == 0, "write");
}

void FileStream::Check(bool succeeded, std::string_view action) const {
    if (!succeeded) {
        // Copied first, since building the message may change errno.
        const int error = errno;
        throw std::system_error(error, std::generic_category(),
                                Format("Cannot {} {}", action, _path.string()));
    }
}

} // namespace Kivo
