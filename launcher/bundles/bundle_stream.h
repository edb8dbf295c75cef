#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/engine/data/json.h"
#include "platform/package/format/stream.h"

namespace Kivo {

/// Reads a scrambled file as the bytes it had before.
class BundleStream final : public FileStream {
public:
    /// The scramble key of an app whose BundleSettings name no other.
    static constexpr std::uint8_t KEY = 0x5A;

    BundleStream(const std::filesystem::path& path, FileMode mode, FileAccess access, FileShare share,
                 std::uint8_t key = KEY);
    BundleStream(const std::filesystem::path& path, FileMode mode, std::uint8_t key = KEY);

    std::size_t Read(std::span<char> array, std::size_t offset, std::size_t count) override;

    /// Scrambles plain bytes and unscrambles scrambled ones, wherever in a file they are.
    static void Scramble(std::span<char> bytes, std::uint8_t key);

private:
    std::uint8_t _key;
};

/// What the package build and the app must agree on. kivo-pack writes it among the app's resources.
struct BundleSettings {
    static constexpr std::string_view ResourceName = "BundleSettings";

    /// The running app's; the defaults when it has none.
    static BundleSettings Load();

    std::uint8_t scrambleKey = BundleStream::KEY;
};

void ReadJson(const Json& json, BundleSettings& settings);

} // namespace Kivo
