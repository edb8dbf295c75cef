/*
 * Reads and writes whole files through Descriptor, which owns a POSIX file descriptor and closes
 * it on destruction. System calls mostly go through Checked, which turns failures into
 * std::system_error. WriteAtomically fills a temporary file beside the target and renames it over
 * the target, so readers see either the old content or the new.
 */
#include "platform/engine/data/files.h"

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine/data/format.h"

namespace Kivo::Files {
namespace {

/// Repeats a system call that a signal interrupted, and throws for any other failure with the message that
/// `what` makes.
template <class What, class Call>
auto Checked(const What& what, Call call) {
    while (true) {
        if (const auto result = call(); result >= 0) {
            return result;
        }
        // errno is copied before what() runs, because building the message may change it.
        if (const int error = errno; error != EINTR) {
            throw std::system_error(error, std::generic_category(), what());
        }
    }
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    // A bare name such as "save.dat" has an empty parent path, which could not be opened or
    // created as a folder.
    return file.has_parent_path() ? file.parent_path() : ".";
}

// Makes missing folders first, and empties a file that already exists.
Descriptor Create(const std::filesystem::path& file) {
    std::filesystem::create_directories(FolderOf(file));
    return Descriptor::Open(file, O_WRONLY | O_CREAT | O_TRUNC);
}

} // namespace

std::optional<std::string> Read(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // Only a name that leads nowhere says that there is no file; a device that fails to look says nothing.
    if (error && status.type() != std::filesystem::file_type::not_found) {
        throw std::system_error(error, "Cannot read " + file.string());
    }
    // A folder counts as absent too, as does anything else that is not a regular file.
    if (!std::filesystem::is_regular_file(status)) {
        return std::nullopt;
    }
    const Descriptor descriptor = Descriptor::Open(file, O_RDONLY);
    std::string content;
    std::array<char, 16384> buffer;
    // Reads until a count of 0, the end of the file, without relying on its size: 40000 bytes can
    // arrive as 16384, 16384 and 7232.
    while (const std::size_t count = descriptor.Read(buffer.data(), buffer.size())) {
        content.append(buffer.data(), count);
    }
    return content;
}

void Write(const std::filesystem::path& file, std::string_view content) {
    Create(file).WriteAll(content);
}

// Stays in the same folder, and so normally on the same file system, which rename needs.
std::filesystem::path TemporaryOf(const std::filesystem::path& file) {
    return file.string() + ".tmp";
}

void WriteAtomically(const std::filesystem::path& file, std::string_view content) {
    const std::filesystem::path temporary = TemporaryOf(file);
    const Descriptor descriptor = Create(temporary);
    try {
        // Who may read the file stays as it was, as with a write in place; the special bits do not carry
        // over.
        if (struct stat replaced{}; stat(file.c_str(), &replaced) == 0) {
            Checked([&] { return "Cannot set the mode of " + temporary.string(); },
                    [&] { return fchmod(descriptor.Get(), replaced.st_mode & 0777); });
        }
        descriptor.WriteAll(content);
        // Must come before the rename; otherwise a power loss could leave the new name on content
        // that never reached the disk.
        descriptor.Sync();
        std::filesystem::rename(temporary, file);
    } catch (const std::exception&) {
        std::error_code ignored;
        // The target is still the old file here. An error from the removal is dropped so that the
        // first one reaches the caller.
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    // Makes the rename itself durable. If this throws, the new content is already in place.
    Sync(FolderOf(file));
}

void Sync(const std::filesystem::path& fileOrFolder) {
    Descriptor::Open(fileOrFolder, O_RDONLY).Sync();
}

Descriptor Descriptor::Open(const std::filesystem::path& file, int flags, unsigned mode) {
    // O_CLOEXEC keeps the descriptor out of programs started with exec. The mode matters just when
    // the flags create a file.
    return Descriptor(Checked([&] { return "Cannot open " + file.string(); },
                              [&] { return open(file.c_str(), flags | O_CLOEXEC, mode); }),
                      file);
}

// The source is left with -1, which the destructor does not close.
Descriptor::Descriptor(Descriptor&& other) noexcept
    : _descriptor(std::exchange(other._descriptor, -1)), _file(std::move(other._file)) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    // After the swaps, taken holds the old descriptor and closes it on return. Assigning an object
    // to itself leaves it unchanged.
    Descriptor taken(std::move(other));
    std::swap(_descriptor, taken._descriptor);
    std::swap(_file, taken._file);
    return *this;
}

Descriptor::~Descriptor() {
    if (_descriptor >= 0) {
        close(_descriptor);
    }
}

// May return fewer bytes than asked for; 0 means the end of the file when count is not 0.
std::size_t Descriptor::Read(char* buffer, std::size_t count) const {
    return Checked([this] { return Failed("read"); }, [&] { return read(_descriptor, buffer, count); });
}

void Descriptor::WriteAll(std::string_view bytes) const {
    // write may take just part of the bytes: if it takes 4 of 10, the next round offers the other
    // 6.
    while (!bytes.empty()) {
        bytes.remove_prefix(Checked([this] { return Failed("write"); },
                                    [&] { return write(_descriptor, bytes.data(), bytes.size()); }));
    }
}

void Descriptor::Sync() const {
    Checked([this] { return Failed("sync"); }, [&] { return fsync(_descriptor); });
}

bool Descriptor::TryLock() const {
    // Does not wait for another holder. The lock belongs to this opening of the file, so a second
    // Open of it conflicts even within one process.
    if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    if (errno == EWOULDBLOCK) {
        return false;
    }
    throw std::system_error(errno, std::generic_category(), Failed("lock"));
}

std::string Descriptor::Failed(std::string_view action) const {
    return _file.empty() ? Format("Cannot {} the file", action)
                         : Format("Cannot {} {}", action, _file.string());
}

} // namespace Kivo::Files
