#include "sdk/foundation/utilities/string_extention.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <iomanip>
#include <limits>
#include <optional>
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

constexpr std::array<std::string_view, 5> TimePatterns{"", " %H:%M", " %H:%M:%S", "T%H:%M", "T%H:%M:%S"};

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

bool IsDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// The number that two digits spell.
std::optional<int> TwoDigits(std::string_view text) {
    return text.size() == 2 && IsDigits(text) ? Text::Parse<int>(text) : std::nullopt;
}

/// The offset that "hh", "hhmm" or "hh:mm" spells, at most 14 hours.
std::optional<std::chrono::minutes> ReadOffset(std::string_view text) {
    const std::optional<int> hours = TwoDigits(text.substr(0, 2));
    std::string_view rest = text.substr(std::min<std::size_t>(2, text.size()));
    if (rest.size() == 3 && rest.front() == ':') {
        rest.remove_prefix(1);
    }
    const std::optional<int> minutes = rest.empty() ? 0 : TwoDigits(rest);
    if (!hours || !minutes || *minutes > 59) {
        return std::nullopt;
    }
    const std::chrono::minutes offset = std::chrono::hours(*hours) + std::chrono::minutes(*minutes);
    return offset <= std::chrono::hours(14) ? std::optional(offset) : std::nullopt;
}

/// Takes a zone, "Z" or a signed offset, off the end of a text that holds a time of day.
std::optional<std::chrono::minutes> TakeZone(std::string_view& text) {
    const std::size_t at = text.find_last_of("+-Z");
    // The time of day before it tells a zone from the "-dd" that ends a date.
    if (at == std::string_view::npos || text.substr(0, at).find(':') == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view zone = text.substr(at + 1);
    std::optional<std::chrono::minutes> offset;
    if (text[at] == 'Z') {
        offset = zone.empty() ? std::optional(std::chrono::minutes(0)) : std::nullopt;
    } else if ((offset = ReadOffset(zone)) && text[at] == '-') {
        offset = -*offset;
    }
    if (offset) {
        text.remove_suffix(text.size() - at);
    }
    return offset;
}

/// Takes the fraction of the seconds that end the text, in whole milliseconds.
std::optional<std::chrono::milliseconds> TakeFraction(std::string_view& text) {
    const std::size_t point = text.rfind('.');
    if (point == std::string_view::npos || point < 3 || text[point - 3] != ':' ||
        !TwoDigits(text.substr(point - 2, 2)) || !IsDigits(text.substr(point + 1))) {
        return std::nullopt;
    }
    std::string milliseconds(text.substr(point + 1, 3));
    milliseconds.resize(3, '0');
    text.remove_suffix(text.size() - point);
    return std::chrono::milliseconds(*Text::Parse<int>(milliseconds));
}

/// The local time of an instant, in the process's time zone and by its rules then. time_t ends in 2038 on
/// 32-bit ARM, so the rules of an instant outside its range are read whole cycles of 28 years away, after
/// which the calendar and its weekdays repeat.
DateTime ToLocalTime(DateTime utc) {
    using namespace std::chrono;
    constexpr days Cycle{(28 * 365) + 7};
    constexpr sys_seconds First{seconds(std::numeric_limits<std::time_t>::min())};
    constexpr sys_seconds Last{seconds(std::numeric_limits<std::time_t>::max())};
    sys_seconds at = floor<seconds>(utc);
    if (at > Last) {
        at -= ((at - Last) / Cycle + 1) * Cycle;
    } else if (at < First) {
        at += ((First - at) / Cycle + 1) * Cycle;
    }
    const auto instant = static_cast<std::time_t>(at.time_since_epoch().count());
    std::tm local{};
    return utc + seconds(localtime_r(&instant, &local) ? local.tm_gmtoff : 0);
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
    std::string_view text = Text::Trim(s);
    const std::optional<std::chrono::minutes> zone = TakeZone(text);
    const std::optional<std::chrono::milliseconds> fraction = TakeFraction(text);
    const std::array<std::string, 3> datePatterns{CultureDatePattern(), "%Y-%m-%d", "%Y/%m/%d"};
    for (const std::string& date : datePatterns) {
        for (const std::string_view time : TimePatterns) {
            if (fraction && !time.ends_with("%S")) {
                continue;
            }
            const std::optional<DateTime> parsed = ParseDateTime(text, date + std::string(time));
            if (!parsed || !HasFullYear(*parsed)) {
                continue;
            }
            const DateTime read = *parsed + fraction.value_or(std::chrono::milliseconds(0));
            // A zone names an instant, which reads as the local time of this device then.
            return zone ? ToLocalTime(read - *zone) : read;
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
