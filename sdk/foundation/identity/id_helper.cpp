/*
 * Builds GUID-shaped text of 32 hexadecimal digits in three ways: by spelling out a short id, by
 * hashing a long one with MD5, or from OpenSSL's random bytes. GenUUID chooses between the first
 * two, so a key gives the same result at every call. DeviceIDHelper uses the random way, also as
 * the substitute for an unusable device identifier. All three end in Hyphenate, which groups the
 * digits 8-4-4-4-12.
 */
#include "sdk/foundation/identity/id_helper.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/engine/core/device.h"
#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"

namespace Kivo {

namespace {

constexpr std::size_t GuidDigits = 32;
// Two digits for each of 13 characters make 26, which with the six of UUID_PREFIX fill GuidDigits
// exactly.
constexpr std::size_t MaxShortCodeLength = 13;

using GuidBytes = std::array<unsigned char, GuidDigits / 2>;

std::string Hyphenate(std::string_view digits) {
    return Format("{0}-{1}-{2}-{3}-{4}", digits.substr(0, 8), digits.substr(8, 4), digits.substr(12, 4),
                  digits.substr(16, 4), digits.substr(20));
}

std::string HashedUuid(std::string_view key) {
    GuidBytes bytes{};
    if (!EVP_Digest(key.data(), key.size(), bytes.data(), nullptr, EVP_md5(), nullptr)) {
        Debug::LogError("Cannot derive a UUID: MD5 is not available");
        return "";
    }
    // Sets the upper four bits to 5. The swap below moves this byte to index 7, so the 5 appears
    // as the third digit of the third group.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x50);
    // The first three groups are little-endian.
    std::reverse(bytes.begin(), bytes.begin() + 4);
    std::reverse(bytes.begin() + 4, bytes.begin() + 6);
    std::reverse(bytes.begin() + 6, bytes.begin() + 8);
    return Hyphenate(Text::ToHex(bytes));
}

} // namespace

std::string IDHelper::GenUUID(std::string_view key) {
    if (key.empty()) {
        Debug::Log("<color=red>Invalid Key</color>");
        return "";
    }
    // For "app-42" the code is "42", spelt 3432, and the result is
    // "6b697600-0000-0000-0000-000000003432".
    const std::size_t hyphen = key.rfind('-');
    const std::string_view code = hyphen == std::string_view::npos ? key : key.substr(hyphen + 1);
    const bool isShort = Text::Truncate(code, MaxShortCodeLength) == code;
    return isShort ? MakeKivoKeyUUID(code, "") : HashedUuid(key);
}

std::string IDHelper::MakeKivoKeyUUID(std::string_view code, std::string_view prefix) {
    if (prefix.empty()) {
        prefix = UUID_PREFIX;
    }
    std::string digits;
    for (const char32_t character : Text::ToCodePoints(code)) {
        // Anything higher would need more than two digits and break the fixed width per character.
        if (character > 0xFF) {
            return "";
        }
        digits += Format("{0:02x}", static_cast<unsigned>(character));
    }
    // Also keeps the unsigned subtraction below from wrapping around to a huge padding length.
    if (prefix.size() + digits.size() > GuidDigits) {
        return "";
    }
    const std::string padding(GuidDigits - prefix.size() - digits.size(), '0');
    return Hyphenate(Text::ToLower(prefix) + padding + digits);
}

std::string DeviceIDHelper::UUID() {
    GuidBytes bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("The system gave no random bytes for a GUID");
    }
    // Version 4 of the standard variant.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    return Hyphenate(Text::ToHex(bytes));
}

std::string DeviceIDHelper::IDFV() {
    const std::string id = Device::Facts().uniqueIdentifier;
    // The zero pattern may stand anywhere, so a zeroed GUID is caught whatever its first and last
    // groups hold.
    return id.empty() || id.find("0000-0000-0000") != std::string::npos ? UUID() : id;
}

std::string DeviceIDHelper::AndroidID() {
    const std::string id = Device::Facts().uniqueIdentifier;
    return id.empty() ? UUID() : id;
}

} // namespace Kivo
