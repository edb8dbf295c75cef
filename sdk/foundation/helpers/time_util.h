#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/core/clock.h"

namespace Kivo {

/// Time stamps count from 1970-01-01 00:00 UTC, in milliseconds unless the name says otherwise. Any thread.
class TimeUtil {
public:
    static constexpr std::int32_t MIN_TO_SECOND = 60;
    static constexpr std::int32_t HOUR_TO_MIN = 60;
    static constexpr std::int32_t HOUR_TO_SECOND = 3600;
    static constexpr std::int32_t DAY_TO_SECOND = 86400;
    /// A tick is 100 nanoseconds.
    static constexpr std::int32_t TICK_TO_MILLISECOND = 10000;
    /// Milliseconds from 1 January of the year 1 to 1 January 1970.
    static constexpr std::int64_t STAMP_1970_1_1 = 62135596800000;
    static constexpr DateTime UTC_START_TIME{};
    /// UTC_START_TIME in the device's time zone.
    static DateTime START_TIME() { return Clock::ToLocal(UTC_START_TIME); }

    /// "yyyyMMddTHHmmss", for FormatDateTime and ParseDateTime.
    static constexpr std::string_view CompactPattern = "%Y%m%dT%H%M%S";

    static std::int64_t GetCurrentTimeStamp() { return GetTimeStamp(Clock::UtcNow()); }
    /// The low 32 bits, so it turns negative in 2038.
    static std::int32_t GetCurrentTimeStampSecond() {
        return static_cast<std::int32_t>(GetCurrentTimeStamp() / 1000);
    }

    /// Converts no time zone: only a UTC value gives a true time stamp.
    static std::int64_t GetTimeStamp(DateTime dateTime) { return (dateTime - UTC_START_TIME).count(); }
    static std::string GetTimeStampString(DateTime dateTime) {
        return std::to_string(GetTimeStamp(dateTime));
    }

    static DateTime ConvertTimeSpanToDateTime(std::int64_t unixTimeStamp) {
        return UTC_START_TIME + std::chrono::milliseconds(unixTimeStamp);
    }

    /// The local time, such as "20261220T093005".
    static std::string GetFormatCurrentTime() { return FormatDateTime(Clock::LocalNow(), CompactPattern); }
};

} // namespace Kivo
