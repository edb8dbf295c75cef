#include "sdk/foundation/utilities/string_extention.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "sdk/foundation/utilities/letter_case.h"

namespace Kivo::Detail {
namespace {

/// The characters that Unicode counts as white space, in UTF-8.
constexpr std::array<std::string_view, 25> WhiteSpace{
    "\t",           "\n",           "\v",           "\f",           "\r",           " ",
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80"};

/// The length of the white-space character at the front or the end, 0 for none. A whole sequence found there
/// is one character, since no sequence starts or ends inside another.
std::size_t WhiteSpaceAt(std::string_view text, bool front) {
    const auto found = std::ranges::find_if(WhiteSpace, [&](std::string_view space) {
        return front ? text.starts_with(space) : text.ends_with(space);
    });
    return found == WhiteSpace.end() ? 0 : found->size();
}

} // namespace

std::string_view TrimWhiteSpace(std::string_view text) {
    text = TrimLeadingWhiteSpace(text);
    while (const std::size_t length = WhiteSpaceAt(text, false)) {
        text.remove_suffix(length);
    }
    return text;
}

std::string_view TrimLeadingWhiteSpace(std::string_view text) {
    while (const std::size_t length = WhiteSpaceAt(text, true)) {
        text.remove_prefix(length);
    }
    return text;
}

} // namespace Kivo::Detail

namespace Kivo::StringExtention {
namespace {

constexpr std::array TimePatterns{"", " %H:%M", " %H:%M:%S", "T%H:%M", "T%H:%M:%S"};

std::string ChangeFirst(std::string_view text, char32_t (*change)(char32_t)) {
    std::u32string characters = Text::ToCodePoints(text);
    if (!characters.empty()) {
        characters.front() = change(characters.front());
    }
    return Text::FromCodePoints(characters);
}

template <class Number>
Number ParseInCulture(std::string_view text, Number fallback) {
    std::istringstream stream{std::string(Text::Trim(text))};
    Number number{};
    return stream >> number && stream.eof() ? number : fallback;
}

/// A locale tells its order of day, month and year only by writing a date, here 22 November 2033.
std::string CultureDatePattern() {
    const std::tm sample{.tm_mday = 22, .tm_mon = 10, .tm_year = 133};
    std::ostringstream stream;
    stream << std::put_time(&sample, "%x");
    std::string pattern = stream.str();
    for (const auto& [digits, field] : {std::pair{"2033", "%Y"}, {"33", "%Y"}, {"11", "%m"}, {"22", "%d"}}) {
        pattern = Text::ReplaceAll(pattern, digits, field);
    }
    return pattern;
}

/// A year of fewer digits is more likely a day, or an abbreviation, than the first millennium.
bool HasFullYear(DateTime time) {
    return time >= std::chrono::sys_days(std::chrono::year(1000) / 1 / 1);
}

} // namespace

bool IsNullOrEmpty(NullableText s) {
    return s.orEmpty.empty();
}

bool IsNotNullAndEmpty(NullableText s) {
    return !IsNullOrEmpty(s);
}

bool IsTrimNullOrEmpty(std::string_view s) {
    return Detail::TrimWhiteSpace(s).empty();
}

bool IsTrimNullOrEmpty(const char* s) {
    if (!s) {
        throw std::invalid_argument("There is no text to trim");
    }
    return IsTrimNullOrEmpty(std::string_view(s));
}

bool IsTrimNotNullAndEmpty(std::string_view s) {
    return !IsTrimNullOrEmpty(s);
}

bool IsTrimNotNullAndEmpty(const char* s) {
    return !IsTrimNullOrEmpty(s);
}

std::vector<std::string> Split(std::string_view s, char symbol) {
    return Text::Split(s, symbol);
}

std::string LastWord(std::string_view url) {
    return Split(url, '/').back();
}

std::string UppercaseFirst(std::string_view s) {
    return ChangeFirst(s, LetterCase::ToUpper);
}

std::string LowercaseFirst(std::string_view s) {
    return ChangeFirst(s, LetterCase::ToLower);
}

std::string ToUnixLineEndings(std::string_view s) {
    return Text::ReplaceAll(Text::ReplaceAll(s, "\r\n", "\n"), "\r", "\n");
}

std::string ToSpacedCamelCase(std::string_view text) {
    std::u32string spaced;
    for (const char32_t character : Text::ToCodePoints(UppercaseFirst(text))) {
        if (!spaced.empty() && spaced.back() != U' ' && LetterCase::IsUpper(character)) {
            spaced += U' ';
        }
        spaced += character;
    }
    return Text::FromCodePoints(spaced);
}

std::string Append(std::string s, std::string_view other) {
    s += other;
    return s;
}

std::string AddPrefix(std::string s, std::string_view prefix) {
    s.insert(0, prefix);
    return s;
}

std::int32_t ToInt(std::string_view s, std::int32_t fallback) {
    return ParseInCulture(s, fallback);
}

float ToFloat(std::string_view s, float fallback) {
    return ParseInCulture(s, fallback);
}

DateTime ToDateTime(std::string_view s, DateTime fallback) {
    const std::array<std::string, 3> datePatterns{CultureDatePattern(), "%Y-%m-%d", "%Y/%m/%d"};
    for (const std::string& date : datePatterns) {
        for (const char* time : TimePatterns) {
            if (const auto parsed = ParseDateTime(Text::Trim(s), date + time);
                parsed && HasFullYear(*parsed)) {
                return *parsed;
            }
        }
    }
    return fallback;
}

bool HasChinese(std::string_view s) {
    return std::ranges::any_of(Text::ToCodePoints(s), [](char32_t character) {
        return character >= U'\u4e00' && character <= U'\u9fa5';
    });
}

bool HasSpace(std::string_view s) {
    return s.find(' ') != std::string_view::npos;
}

} // namespace Kivo::StringExtention
