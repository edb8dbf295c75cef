#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Kivo {

/// A calendar date and time of day, in milliseconds since 1970-01-01 00:00. It carries no time zone.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// Formats with a strftime pattern such as "%y-%m-%d %H:%M:%S", whatever the process locale.
std::string FormatDateTime(DateTime time, std::string_view pattern);

/// Absent unless the whole text matches the strptime pattern and names a real date.
std::optional<DateTime> ParseDateTime(std::string_view text, std::string_view pattern);

} // namespace Kivo
