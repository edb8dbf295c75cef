#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/data/value.h"

namespace Kivo {

/// How the stand-ins answer: `{"SERVICE": {"SETTING": VALUE, ...}, ...}`. Stand-ins read it at each call,
/// so a change takes effect at once. Any thread.
///
/// A stand-in that reads a new setting adds it to the table of settings in device_profile.cpp, or a file
/// that sets it is warned that no stand-in reads it.
class DeviceProfile {
public:
    static DeviceProfile& Instance();

    /// Throws JsonError for malformed text and for a setting of the wrong type, which the error names.
    /// Returns "SERVICE.SETTING" for each setting that no stand-in reads. Needs no app.
    static std::vector<std::string> Check(std::string_view json);

    /// Sets every setting of the JSON text, with a warning for each that no stand-in reads. Throws as Check
    /// does, and then sets none.
    void Load(std::string_view json);
    void Set(std::string_view service, std::string_view setting, Value value);

    /// Null when it is not set. An array or object comes as its JSON text.
    Value Get(std::string_view service, std::string_view setting) const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, ValueMap, std::less<>> _services;
};

} // namespace Kivo
