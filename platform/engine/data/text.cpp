#include "platform/engine/data/text.h"

#include <iterator>

#include <utf8.h>

namespace Kivo::Text {
namespace {

constexpr char32_t Replacement = 0xFFFD;

/// Decodes the first character and drops it from the text. An invalid byte is one U+FFFD.
char32_t TakeCodePoint(std::string_view& text) {
    const char* position = text.data();
    std::uint32_t codePoint = 0;
    if (utf8::internal::validate_next(position, text.data() + text.size(), codePoint) !=
        utf8::internal::UTF8_OK) {
        text.remove_prefix(1);
        return Replacement;
    }
    text.remove_prefix(position - text.data());
    return codePoint;
}

std::string ShiftLetters(std::string_view text, char from, char to) {
    std::string shifted(text);
    for (char& letter : shifted) {
        if (letter >= from && letter < from + 26) {
            letter = static_cast<char>(letter - from + to);
        }
    }
    return shifted;
}

} // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t end = 0; (end = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string joined;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        joined.append(index == 0 ? "" : separator).append(pieces[index]);
    }
    return joined;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced;
    for (std::size_t match = 0; !from.empty() && (match = text.find(from)) != std::string_view::npos;) {
        replaced.append(text.substr(0, match)).append(to);
        text.remove_prefix(match + from.size());
    }
    replaced.append(text);
    return replaced;
}

std::string ToUpper(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}

std::string ToLower(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

std::string ToHex(std::span<const unsigned char> bytes) {
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        hex += Digits[byte >> 4];
        hex += Digits[byte & 0xF];
    }
    return hex;
}

std::u32string ToCodePoints(std::string_view text) {
    std::u32string codePoints;
    while (!text.empty()) {
        codePoints += TakeCodePoint(text);
    }
    return codePoints;
}

std::string FromCodePoints(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t codePoint : codePoints) {
        const bool isValid = codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
        utf8::unchecked::append(isValid ? codePoint : Replacement, std::back_inserter(text));
    }
    return text;
}

std::string_view Truncate(std::string_view text, std::size_t length) {
    std::size_t units = 0;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t taken = text.size() - rest.size();
        units += TakeCodePoint(rest) > 0xFFFF ? 2 : 1;
        if (units > length) {
            return text.substr(0, taken);
        }
    }
    return text;
}

} // namespace Kivo::Text
