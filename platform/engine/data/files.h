#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// Whole-file operations. Any thread. Bytes travel in a std::string.
namespace Kivo::Files {

/// Absent when there is no such regular file. Throws std::system_error when it cannot be read.
std::optional<std::string> Read(const std::filesystem::path& file);

/// Replaces the content in place, making missing folders: a failure, such as a full disk, or a power cut can
/// leave the file empty or cut. Throws std::system_error.
void Write(const std::filesystem::path& file, std::string_view content);

/// As Write, but after a failure, a kill or a power cut the file holds either its old or its new content.
/// The new content is first written to TemporaryOf(file) beside it, which only such a cut leaves behind. A
/// file that is replaced keeps its permissions; a link in its place is replaced, not followed.
void WriteAtomically(const std::filesystem::path& file, std::string_view content);

/// "NAME.tmp", where WriteAtomically writes the new content of NAME.
std::filesystem::path TemporaryOf(const std::filesystem::path& file);

/// Makes a file's bytes, or a folder's entries (a file made, renamed or removed in it), survive a power cut.
/// Throws std::system_error.
void Sync(const std::filesystem::path& fileOrFolder);

/// Owns a file descriptor.
class Descriptor {
public:
    /// `file` names it in messages.
    explicit Descriptor(int descriptor = -1, std::filesystem::path file = {})
        : _descriptor(descriptor), _file(std::move(file)) {}
    /// As open(2), with close-on-exec. Throws std::system_error.
    static Descriptor Open(const std::filesystem::path& file, int flags, unsigned mode = 0644);
    Descriptor(Descriptor&& other) noexcept;
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor();

    int Get() const { return _descriptor; }
    explicit operator bool() const { return _descriptor >= 0; }
    /// Leaves the descriptor open for good.
    void Release() { _descriptor = -1; }

    /// These throw std::system_error. Read returns 0 only at the end of the file.
    std::size_t Read(char* buffer, std::size_t count) const;
    void WriteAll(std::string_view bytes) const;
    void Sync() const;
    /// Takes the exclusive flock(2) without waiting: false when another descriptor holds it. The kernel lets
    /// go when this one closes, or the process ends however it ends. Throws std::system_error.
    bool TryLock() const;

private:
    std::string Failed(std::string_view action) const;

    int _descriptor;
    std::filesystem::path _file;
};

} // namespace Kivo::Files
