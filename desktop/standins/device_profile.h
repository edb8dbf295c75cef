#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/engine/data/value.h"

namespace Kivo {

/// How the stand-ins answer: `{"SERVICE": {"SETTING": VALUE, ...}, ...}`. Stand-ins read it at each call,
/// so a change takes effect at once. Any thread.
class DeviceProfile {
public:
    static DeviceProfile& Instance();

    /// Sets every setting of the JSON text. Throws JsonError, and then sets none.
    void Load(std::string_view json);
    void Set(std::string_view service, std::string_view setting, Value value);

    /// Null when it is not set. An array or object comes as its JSON text.
    Value Get(std::string_view service, std::string_view setting) const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, ValueMap, std::less<>> _services;
};

} // namespace Kivo
