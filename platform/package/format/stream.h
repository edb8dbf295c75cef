#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace Kivo {

/// Bytes that can be read from any position. One thread at a time.
class Stream {
public:
    static constexpr std::size_t DefaultBufferSize = 64 * 1024;

    virtual ~Stream() = default;

    /// Reads up to `count` bytes into `array` from `offset` on, and returns how many: 0 only at the end.
    virtual std::size_t Read(std::span<char> array, std::size_t offset, std::size_t count) = 0;
    virtual void Seek(std::int64_t position) = 0;
    virtual std::int64_t Position() const = 0;
    virtual std::int64_t Length() const = 0;

    /// Hands the rest of the stream to `consume`, piece by piece.
    void ReadToEnd(const std::function<void(std::string_view)>& consume,
                   std::size_t bufferSize = DefaultBufferSize);
};

enum class FileMode { Open, Create };
enum class FileAccess { Read, ReadWrite };
/// Whether other file streams may open the file meanwhile.
enum class FileShare { None, Read };

/// A buffered file, closed with the object. Failures throw std::system_error, and a range that is not within
/// the array std::out_of_range.
class FileStream : public Stream {
public:
    FileStream(const std::filesystem::path& path, FileMode mode, FileAccess access = FileAccess::ReadWrite,
               FileShare share = FileShare::Read);

    std::size_t Read(std::span<char> array, std::size_t offset, std::size_t count) override;
    void Seek(std::int64_t position) override;
    std::int64_t Position() const override;
    std::int64_t Length() const override;

    /// Has reached the file when it returns.
    void Write(std::string_view bytes);

private:
    struct Closer {
        void operator()(std::FILE* file) const;
    };

    void Check(bool succeeded, std::string_view action) const;

    std::filesystem::path _path;
    std::unique_ptr<std::FILE, Closer> _file;
};

} // namespace Kivo
