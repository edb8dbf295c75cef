#include "launcher/bundles/bundle_stream.h"

#include <utility>

#include "platform/engine/data/resources.h"

namespace Kivo {

BundleStream::BundleStream(const std::filesystem::path& path, FileMode mode, FileAccess access,
                           FileShare share, std::uint8_t key)
    : FileStream(path, mode, access, share), _key(key) {}

BundleStream::BundleStream(const std::filesystem::path& path, FileMode mode, std::uint8_t key)
    : FileStream(path, mode), _key(key) {}

std::size_t BundleStream::Read(std::span<char> array, std::size_t offset, std::size_t count) {
    const std::size_t read = FileStream::Read(array, offset, count);
    Scramble(array.subspan(offset, read), _key);
    return read;
}

void BundleStream::Scramble(std::span<char> bytes, std::uint8_t key) {
    for (char& byte : bytes) {
        byte = static_cast<char>(byte ^ key);
    }
}

BundleSettings BundleSettings::Load() {
    return Resources::Load<BundleSettings>(ResourceName).value_or(BundleSettings());
}

void ReadJson(const Json& json, BundleSettings& settings) {
    std::int32_t key = settings.scrambleKey;
    ReadMember(json, "scrambleKey", key);
    if (!std::in_range<std::uint8_t>(key)) {
        throw JsonError("scrambleKey: not between 0 and 255");
    }
    settings.scrambleKey = static_cast<std::uint8_t>(key);
}

} // namespace Kivo
