#pragma once

#include <string_view>

namespace Kivo {

/// Facts that are fixed for a build.
class PlatformUtil {
public:
    static constexpr std::string_view GetPlatformName() { return "Android"; }
    static constexpr bool IsEnableLog() { return true; }
    /// True only when the SDK was built in the Debug configuration.
    static bool IsDebug();
};

} // namespace Kivo
