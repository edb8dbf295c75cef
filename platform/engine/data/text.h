#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Operations on UTF-8 text. None depends on the process locale or fails on invalid bytes.
namespace Kivo::Text {

/// Without the ASCII white space at both ends.
std::string_view Trim(std::string_view text);
/// Every piece between separators, the empty ones too.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
/// An empty `from` matches nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// These change ASCII letters only.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
/// Two lower-case digits for each byte.
std::string ToHex(std::span<const unsigned char> bytes);

/// Invalid bytes become U+FFFD.
std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view codePoints);

/// The longest start of the text that has at most `length` characters. Characters are counted in UTF-16
/// code units, as the platform's services count them, and no sequence is ever split.
std::string_view Truncate(std::string_view text, std::size_t length);

/// The decimal number that the whole text spells, allowing white space around it and a "+"; absent when
/// it spells none or the number does not fit.
template <class Number>
std::optional<Number> Parse(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

} // namespace Kivo::Text
