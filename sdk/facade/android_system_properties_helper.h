#pragma once

#include <string>

namespace Kivo {

/// Reads Android's system properties, such as those set with `adb shell setprop`. Main thread.
class AndroidSystemPropertiesHelper {
public:
    /// Empty when the property is not set, the device has none or, with an exception line, reading fails.
    static std::string Get(const std::string& key) { return GetPropValue(key); }

private:
    static std::string GetPropValue(const std::string& key);
};

} // namespace Kivo
