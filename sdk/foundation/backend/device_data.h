#pragma once

#include <string>
#include <string_view>

#include "platform/engine/data/value.h"

namespace Kivo {

/// The body of the device upload. Main thread.
class DeviceData {
public:
    static constexpr std::string_view PUSH_TYPE_FCM = "FCM";

    /// Loads the device facts if need be, and copies the values of this moment.
    explicit DeviceData(bool pushNotificationEnable);

    std::string ToJson() const { return _fields.ToJson(); }
    /// A summary for the log, without the values of the device id and the push token.
    std::string ToString() const;

private:
    ValueMap _fields;
};

} // namespace Kivo
