#pragma once

#include <cstdint>
#include <optional>

namespace Kivo {

/// Asks the Android bridge for the system's SDK level, and logs it. Absent, with an error line, when there
/// is no bridge or it fails. Any thread.
std::optional<std::int32_t> ReadAndroidSdkVersion();

} // namespace Kivo
