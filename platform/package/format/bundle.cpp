/*
 * Packs files into one archive and reads single assets back out of it. The writer emits the magic,
 * a count and an index of names and sizes, then the files' bytes in the same order. The sizes go
 * out before any content is read, so each copy is checked against the size already promised. The
 * reader parses the index once, in the constructor, and afterwards seeks to an asset by its
 * extent. The loading functions run a CRC over the content first, then return to its start so that
 * the constructor can parse it.
 */
#include "platform/package/format/bundle.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/package/format/checksums.h"

namespace Kivo {
namespace {

// Widths in bytes of the index's numbers. Write and the constructor share them, so changing one
// makes the bundles already stored unreadable.
constexpr std::size_t CountWidth = 4;
constexpr std::size_t NameLengthWidth = 2;
constexpr std::size_t SizeWidth = 8;

void Require(bool holds, std::string_view fault) {
    if (!holds) {
        throw std::runtime_error(Format("The bundle {}", fault));
    }
}

// Puts the lowest byte first whatever the machine's own order, as ReadNumber expects: 258 in two
// bytes becomes 2, 1. Higher bytes than `width` holds are dropped, so the number must fit.
std::string LittleEndian(std::uint64_t number, std::size_t width) {
    std::string bytes;
    for (std::size_t index = 0; index < width; ++index) {
        bytes.push_back(static_cast<char>(number >> (8 * index)));
    }
    return bytes;
}

/// What tells that a file was written since: its size, and the time of its last change, which every write
/// moves on.
struct FileVersion {
    std::int64_t size = 0;
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;

    bool operator==(const FileVersion&) const = default;
};

[[noreturn]] void ThrowSystemError(std::string_view action, const std::filesystem::path& file) {
    throw std::system_error(errno, std::generic_category(), Format("Cannot {} {}", action, file.string()));
}

[[noreturn]] void ThrowChanged(const std::filesystem::path& file, std::string_view how) {
    throw std::runtime_error(Format(
        "{} changed while it was packed: {}; pack it again once nothing writes it", file.string(), how));
}

// Measures the open descriptor, not the path, so the answer is about the very file being read even
// when another has taken its name.
FileVersion VersionOf(const Files::Descriptor& descriptor, const std::filesystem::path& file) {
    struct stat status {};
    if (fstat(descriptor.Get(), &status) != 0) {
        ThrowSystemError("measure", file);
    }
    if (!S_ISREG(status.st_mode)) {
        ThrowChanged(file, "it is no longer a regular file");
    }
    return {status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

std::size_t ReadSome(const Files::Descriptor& descriptor, const std::filesystem::path& file,
                     std::span<char> buffer) {
    for (;;) {
        const ssize_t count = read(descriptor.Get(), buffer.data(), buffer.size());
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        // A signal that interrupts the call is no failure, so the read is tried again. A result of
        // 0 means the end of the file, and a short count is left to the caller.
        if (errno != EINTR) {
            ThrowSystemError("read", file);
        }
    }
}

/// Hands the file's bytes to `write`, which must be `size` of them as the index says, and returns their
/// digest.
std::string CopyInto(const std::filesystem::path& file, std::uint64_t size, std::span<char> buffer,
                     const std::function<void(std::span<char>)>& write) {
    // Without following a link or waiting on a pipe that took the file's place since it was listed.
    const Files::Descriptor descriptor = Files::Descriptor::Open(file, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    // Taken before the first read and compared after the last one, so that a write in between
    // shows even when the size stays the same.
    const FileVersion opened = VersionOf(descriptor, file);
    if (static_cast<std::uint64_t>(opened.size) != size) {
        ThrowChanged(file, Format("it had {} bytes, then {} when it was read", size, opened.size));
    }
    Sha256 digest;
    for (std::uint64_t done = 0; done < size;) {
        // Asks for no more than the index still promises: with a buffer of 4 bytes and a file of
        // 10, full reads bring 4, 4 and 2.
        const std::span<char> piece =
            buffer.first(static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - done)));
        const std::size_t count = ReadSome(descriptor, file, piece);
        if (count == 0) {
            ThrowChanged(file, Format("it ended after {} of its {} bytes", done, size));
        }
        // The digest must come before `write`, which may change the bytes where they stand;
        // afterwards it would describe the changed bytes.
        digest.Add({piece.data(), count});
        write(piece.first(count));
        done += count;
    }
    // Probes for one byte past the promised size. The buffer's content has been handed on by now,
    // so it can be overwritten. For an empty file this is the only read.
    if (ReadSome(descriptor, file, buffer.first(1)) != 0) {
        ThrowChanged(file, Format("it grew beyond its {} bytes", size));
    }
    if (VersionOf(descriptor, file) != opened) {
        ThrowChanged(file, "it was written meanwhile");
    }
    return digest.Finish();
}

} // namespace

std::shared_ptr<Bundle> Bundle::LoadFromStream(std::shared_ptr<Stream> stream, std::uint32_t contentCrc,
                                               std::size_t readBufferSize) {
    // The content need not begin at 0: LoadFromFile seeks to its offset first. The CRC pass leaves
    // the stream at its end, so this position is needed to get back to the index.
    const std::int64_t start = stream->Position();
    std::uint32_t crc = 0;
    stream->ReadToEnd([&crc](std::string_view piece) { crc = Crc32(piece, crc); }, readBufferSize);
    Require(crc == contentCrc, "does not match its content CRC");
    stream->Seek(start);
    return std::make_shared<Bundle>(std::move(stream), readBufferSize);
}

std::shared_ptr<Bundle> Bundle::LoadFromFile(const std::filesystem::path& path, std::uint32_t contentCrc,
                                             std::int64_t offset) {
    auto stream = std::make_shared<FileStream>(path, FileMode::Open, FileAccess::Read);
    stream->Seek(offset);
    return LoadFromStream(std::move(stream), contentCrc, Stream::DefaultBufferSize);
}

std::vector<std::string> Bundle::Write(std::span<const std::filesystem::path> files,
                                       const std::function<void(std::span<char>)>& write) {
    std::vector<std::uint64_t> sizes;
    std::string index = std::string(Magic) + LittleEndian(files.size(), CountWidth);
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        // The size is kept as well as written, because CopyInto must hold the file to the same
        // number that the index carries.
        sizes.push_back(std::filesystem::file_size(file));
        index += LittleEndian(name.size(), NameLengthWidth) + name;
        index += LittleEndian(sizes.back(), SizeWidth);
    }
    write(index);

    // One buffer serves all files, so memory use does not grow with their sizes.
    std::vector<char> buffer(Stream::DefaultBufferSize);
    std::vector<std::string> digests;
    for (std::size_t file = 0; file < files.size(); ++file) {
        digests.push_back(CopyInto(files[file], sizes[file], buffer, write));
    }
    return digests;
}

void Bundle::Write(const std::filesystem::path& path, std::span<const std::filesystem::path> files) {
    FileStream output(path, FileMode::Create, FileAccess::ReadWrite, FileShare::None);
    Write(files, [&output](std::span<char> bytes) { output.Write({bytes.data(), bytes.size()}); });
}

Bundle::Bundle(std::shared_ptr<Stream> stream, std::size_t readBufferSize)
    : _stream(std::move(stream)), _readBufferSize(readBufferSize) {
    const auto length = static_cast<std::uint64_t>(_stream->Length());
    Require(ReadBytes(Magic.size()) == Magic, "has an unknown format");

    std::uint64_t dataSize = 0;
    for (std::uint64_t left = ReadNumber(CountWidth); left > 0; --left) {
        std::string name = ReadBytes(ReadNumber(NameLengthWidth));
        const std::uint64_t size = ReadNumber(SizeWidth);
        // Keeps `dataSize` at or below `length`, so the subtraction cannot wrap around however
        // large a size the index claims. With a length of 100 and 60 bytes already listed, a size
        // of 50 is refused, since only 40 are left.
        Require(size <= length - dataSize, "is shorter than its index says");
        // Offsets are running sums, as the data follows in index order: sizes 10, 5 and 7 give
        // offsets 0, 10 and 15.
        const bool isNew = _assets.emplace(std::move(name), Extent{dataSize, size}).second;
        Require(isNew, "lists an asset twice");
        dataSize += size;
    }
    _dataStart = static_cast<std::uint64_t>(_stream->Position());
    // The loop above leaves out the bytes that the index itself takes; this counts them, and
    // refuses extra bytes at the end too. The position is counted from the start of the stream, as
    // the length is, so content that begins at an offset passes as well.
    Require(_dataStart + dataSize == length, "does not have the size that its index says");
}

std::string Bundle::ReadAsset(std::string_view name) {
    const auto asset = _assets.find(name);
    Require(asset != _assets.end(), Format("has no asset {}", name));
    // Moves the position of the one stream that all reads share, so two calls must not overlap.
    _stream->Seek(static_cast<std::int64_t>(_dataStart + asset->second.offset));
    return ReadBytes(asset->second.size);
}

std::string Bundle::ReadBytes(std::uint64_t count) {
    std::string bytes;
    // The count comes from the file. It is checked before the cast below, which could otherwise
    // cut it short where std::size_t is narrower than 64 bits.
    Require(count <= bytes.max_size(), "has an asset too large for memory");
    bytes.resize(static_cast<std::size_t>(count));
    for (std::size_t done = 0; done < bytes.size();) {
        // A read may bring fewer bytes than asked for, so this goes on until the string is full. A
        // count of 0 never touches the stream.
        const std::size_t read = _stream->Read(bytes, done, std::min(bytes.size() - done, _readBufferSize));
        Require(read > 0, "ends too early");
        done += read;
    }
    return bytes;
}

std::uint64_t Bundle::ReadNumber(std::size_t width) {
    const std::string bytes = ReadBytes(width);
    std::uint64_t number = 0;
    for (std::size_t index = 0; index < width; ++index) {
        // A plain char may be signed, and a byte of 0x80 or more would then set all the higher
        // bits. It is widened to 64 bits before the shift, which reaches 56 for an eight-byte
        // number.
        number |= std::uint64_t{static_cast<unsigned char>(bytes[index])} << (8 * index);
    }
    return number;
}

} // namespace Kivo
