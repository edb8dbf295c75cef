#include "platform/package/format/bundle.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/engine/data/format.h"
#include "platform/package/format/checksums.h"

namespace Kivo {
namespace {

constexpr std::size_t CountWidth = 4;
constexpr std::size_t NameLengthWidth = 2;
constexpr std::size_t SizeWidth = 8;

void Require(bool holds, std::string_view fault) {
    if (!holds) {
        throw std::runtime_error(Format("The bundle {}", fault));
    }
}

std::string LittleEndian(std::uint64_t number, std::size_t width) {
    std::string bytes;
    for (std::size_t index = 0; index < width; ++index) {
        bytes.push_back(static_cast<char>(number >> (8 * index)));
    }
    return bytes;
}

} // namespace

std::shared_ptr<Bundle> Bundle::LoadFromStream(std::shared_ptr<Stream> stream, std::uint32_t contentCrc,
                                               std::size_t readBufferSize) {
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

void Bundle::Write(const std::filesystem::path& path, std::span<const std::filesystem::path> files) {
    std::string index = std::string(Magic) + LittleEndian(files.size(), CountWidth);
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        index += LittleEndian(name.size(), NameLengthWidth) + name;
        index += LittleEndian(std::filesystem::file_size(file), SizeWidth);
    }

    FileStream output(path, FileMode::Create, FileAccess::ReadWrite, FileShare::None);
    output.Write(index);
    for (const std::filesystem::path& file : files) {
        FileStream input(file, FileMode::Open, FileAccess::Read);
        input.ReadToEnd([&output](std::string_view piece) { output.Write(piece); });
    }
}

Bundle::Bundle(std::shared_ptr<Stream> stream, std::size_t readBufferSize)
    : _stream(std::move(stream)), _readBufferSize(readBufferSize) {
    const auto length = static_cast<std::uint64_t>(_stream->Length());
    Require(ReadBytes(Magic.size()) == Magic, "has an unknown format");

    std::uint64_t dataSize = 0;
    for (std::uint64_t left = ReadNumber(CountWidth); left > 0; --left) {
        std::string name = ReadBytes(ReadNumber(NameLengthWidth));
        const std::uint64_t size = ReadNumber(SizeWidth);
        Require(size <= length - dataSize, "is shorter than its index says");
        const bool isNew = _assets.emplace(std::move(name), Extent{dataSize, size}).second;
        Require(isNew, "lists an asset twice");
        dataSize += size;
    }
    _dataStart = static_cast<std::uint64_t>(_stream->Position());
    Require(_dataStart + dataSize == length, "does not have the size that its index says");
}

std::string Bundle::ReadAsset(std::string_view name) {
    const auto asset = _assets.find(name);
    Require(asset != _assets.end(), Format("has no asset {}", name));
    _stream->Seek(static_cast<std::int64_t>(_dataStart + asset->second.offset));
    return ReadBytes(asset->second.size);
}

std::string Bundle::ReadBytes(std::uint64_t count) {
    std::string bytes;
    Require(count <= bytes.max_size(), "has an asset too large for memory");
    bytes.resize(static_cast<std::size_t>(count));
    for (std::size_t done = 0; done < bytes.size();) {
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
        number |= std::uint64_t{static_cast<unsigned char>(bytes[index])} << (8 * index);
    }
    return number;
}

} // namespace Kivo
