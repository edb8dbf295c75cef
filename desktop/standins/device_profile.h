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
/// A stand-in reads only the settings of the list in device_settings.h, in the way that it gives, and the
/// device file is checked against the same list.
class DeviceProfile {
public:
    static DeviceProfile& Instance();

    /// Throws JsonError for malformed text and for a setting that its stand-in cannot read, which the error
    /// names.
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
