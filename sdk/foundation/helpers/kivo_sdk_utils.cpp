/*
 * Turns hexadecimal colour text into a Color, one two-digit pair per channel, and merges two value
 * maps into one.
 */
#include "sdk/foundation/helpers/kivo_sdk_utils.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"

namespace Kivo {
namespace {

float Channel(std::string_view digits, std::size_t index) {
    const std::string_view pair = digits.substr(2 * index, 2);
    const char* const end = pair.data() + pair.size();
    std::uint8_t channel = 0;
    // Parsing stops at the first character that is no hexadecimal digit, so comparing end pointers
    // rejects "1G" as well as "GG".
    if (std::from_chars(pair.data(), end, channel, 16).ptr != end) {
        throw std::invalid_argument(Format("The colour \"{0}\" is not hexadecimal", digits));
    }
    return channel;
}

} // namespace

Color KivoSDKUtils::HexToColor(std::string_view hexString) {
    const std::string digits = Text::ReplaceAll(hexString, "#", "");
    if (digits.size() < 6) {
        return {};
    }
    // Seven digits count as six: "#FF8000" and "#FF80007" both give 255, 128, 0 and 255.
    return {Channel(digits, 0), Channel(digits, 1), Channel(digits, 2),
            digits.size() >= 8 ? Channel(digits, 3) : 255};
}

ValueMap KivoSDKUtils::MergeDictionary(ValueMap source, const ValueMap& other) {
    source.Merge(other);
    return source;
}

} // namespace Kivo
