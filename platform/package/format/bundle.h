#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/package/format/stream.h"

namespace Kivo {

/// An open archive of assets, of which only the index is in memory. One thread at a time.
/// Every function throws std::runtime_error for content that is malformed or cannot be read.
class Bundle {
public:
    /// The first bytes of every bundle.
    static constexpr std::string_view Magic = "KIVOBDL1";

    /// Reads the stream from its position to its end, `readBufferSize` bytes at a time, and compares the
    /// CRC-32 of that content with `contentCrc`.
    static std::shared_ptr<Bundle> LoadFromStream(std::shared_ptr<Stream> stream, std::uint32_t contentCrc,
                                                  std::size_t readBufferSize);
    /// The same for the content that begins at `offset` of a file.
    static std::shared_ptr<Bundle> LoadFromFile(const std::filesystem::path& path, std::uint32_t contentCrc,
                                                std::int64_t offset = 0);

    /// Makes a bundle of the files, each under its file name, and hands its bytes to `write` piece by piece,
    /// which may change them where they stand. Reads each file once, and returns the SHA-256 of each, of the
    /// very bytes that went into the bundle. Throws for a file that changes while it is read, whose size in
    /// the index would no longer fit, and for one that is not a regular file when it is opened.
    static std::vector<std::string> Write(std::span<const std::filesystem::path> files,
                                          const std::function<void(std::span<char>)>& write);
    /// The same into a new file.
    static void Write(const std::filesystem::path& path, std::span<const std::filesystem::path> files);

    /// Reads the index at the stream's position, and checks no CRC.
    Bundle(std::shared_ptr<Stream> stream, std::size_t readBufferSize);

    std::string ReadAsset(std::string_view name);

private:
    struct Extent {
        /// From the end of the index.
        std::uint64_t offset;
        std::uint64_t size;
    };

    std::string ReadBytes(std::uint64_t count);
    std::uint64_t ReadNumber(std::size_t width);

    std::shared_ptr<Stream> _stream;
    std::size_t _readBufferSize;
    std::uint64_t _dataStart = 0;
    std::map<std::string, Extent, std::less<>> _assets;
};

} // namespace Kivo
