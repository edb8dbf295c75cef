#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/date_time.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "sdk/foundation/utilities/nullable.h"

/// Operations on UTF-8 text. Any thread. A std::string is its own text builder.
namespace Kivo::StringExtention {

bool IsNullOrEmpty(NullableText s);
bool IsNotNullAndEmpty(NullableText s);
/// These count a text of nothing but white space, of any script, as empty. They need a text: a null pointer
/// throws std::invalid_argument.
bool IsTrimNullOrEmpty(std::string_view s);
bool IsTrimNullOrEmpty(const char* s);
bool IsTrimNotNullAndEmpty(std::string_view s);
bool IsTrimNotNullAndEmpty(const char* s);

/// Keeps the empty pieces.
std::vector<std::string> Split(std::string_view s, char symbol);
/// What follows the last "/".
std::string LastWord(std::string_view url);

std::string UppercaseFirst(std::string_view s);
std::string LowercaseFirst(std::string_view s);
std::string ToUnixLineEndings(std::string_view s);
/// Makes "Max Hit Points" of "maxHitPoints".
std::string ToSpacedCamelCase(std::string_view text);

/// Fills placeholders such as "{0}", as Format does. Throws std::runtime_error for an invalid format. The
/// placeholders are {fmt}'s: "{0}" reads as in composite formatting, alignment and format strings do not
/// ("{0:>5}" and "{0:.2f}" where composite formatting has "{0,5}" and "{0:F2}").
template <class... Args>
std::string FillFormat(std::string_view s, const Args&... args) {
    return Format(fmt::runtime(s), args...);
}

std::string Append(std::string s, std::string_view other);
std::string AddPrefix(std::string s, std::string_view prefix);

template <class... Args>
std::string AppendFormat(std::string_view s, std::string_view format, const Args&... args) {
    return std::string(s) + FillFormat(format, args...);
}

/// These read the whole text in the device's culture, which is the process's global locale.
std::int32_t ToInt(std::string_view s, std::int32_t fallback = 0);
float ToFloat(std::string_view s, float fallback = 0);
/// A date with a four-digit year, in the culture's order or year first, with or without a time of day. The
/// seconds may have a fraction, read to the millisecond, and a time may end in a zone ("Z", "+01", "+0100"
/// or "-05:30"): the instant it names then becomes the local time of the process's time zone.
DateTime ToDateTime(std::string_view s, DateTime fallback = {});

/// Whether it holds a character of the common CJK block.
bool HasChinese(std::string_view s);
bool HasSpace(std::string_view s);

/// Removes every occurrence of each target, one target after the other.
template <class... Targets>
std::string RemoveString(std::string s, const Targets&... targets) {
    ((s = Text::ReplaceAll(s, targets, "")), ...);
    return s;
}

} // namespace Kivo::StringExtention

namespace Kivo::Detail {

/// Without the white space at both ends, that of every script included, such as U+00A0 and U+3000.
std::string_view TrimWhiteSpace(std::string_view text);
/// As TrimWhiteSpace, at the start only.
std::string_view TrimLeadingWhiteSpace(std::string_view text);

} // namespace Kivo::Detail
