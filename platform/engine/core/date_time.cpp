/*
 * Converts between DateTime and text through a std::tm and the C library's strftime and strptime.
 * Formatting splits a time into calendar fields; parsing checks such fields and adds them up
 * again.
 */
#include "platform/engine/core/date_time.h"

#include <array>
#include <clocale>
#include <ctime>

namespace Kivo {
namespace {

using namespace std::chrono;

constexpr int FirstTmYear = 1900;

locale_t PlainLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

} // namespace

// Both directions go through the <chrono> calendar, because time_t ends in 2038 on 32-bit ARM.
std::string FormatDateTime(DateTime time, std::string_view pattern) {
    // Rounds towards the past, so times before 1970 work too: -1 ms falls on 1969-12-31 at
    // 23:59:59.
    const sys_days midnight = floor<days>(time);
    const year_month_day date(midnight);
    const hh_mm_ss clock(floor<seconds>(time - midnight));

    std::tm fields{};
    // A tm counts years from 1900, and months and year days from 0: 2026-12-20 gives 126, 11 and
    // 353.
    fields.tm_year = static_cast<int>(date.year()) - FirstTmYear;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    fields.tm_wday = static_cast<int>(weekday(midnight).c_encoding());
    fields.tm_yday = static_cast<int>((midnight - sys_days(date.year() / January / 1)).count());
    fields.tm_hour = static_cast<int>(clock.hours().count());
    fields.tm_min = static_cast<int>(clock.minutes().count());
    fields.tm_sec = static_cast<int>(clock.seconds().count());

    std::array<char, 256> text{};
    // The length is 0, and the result empty, when the text and its terminator do not fit the
    // buffer.
    return {text.data(),
            strftime_l(text.data(), text.size(), std::string(pattern).c_str(), &fields, PlainLocale())};
}

std::optional<DateTime> ParseDateTime(std::string_view text, std::string_view pattern) {
    const std::string terminated(text);
    std::tm fields{};
    const char* end = strptime_l(terminated.c_str(), std::string(pattern).c_str(), &fields, PlainLocale());
    const year_month_day date = year(fields.tm_year + FirstTmYear) / (fields.tm_mon + 1) / fields.tm_mday;
    // A mismatch leaves end null. Fields that the pattern does not set stay 0, so a pattern
    // without a day is refused too.
    if (end != terminated.c_str() + terminated.size() || !date.ok()) {
        return std::nullopt;
    }
    return sys_days(date) + hours(fields.tm_hour) + minutes(fields.tm_min) + seconds(fields.tm_sec);
}

} // namespace Kivo
