#pragma once

#include "desktop/standins/android_stand_in.h"

namespace Kivo {

/// Stand-in for the publisher's device-information plug-in. Settings under "deviceInfo": "answer", the text
/// that "getDeviceInfo" returns (by default made from the device's facts), and "sdkInt" (34).
class DeviceInfoStandIn final : public AndroidClassStandIn {
public:
    static constexpr const char* ClassName = "com.kivo.tovrix.tovrix";

    DeviceInfoStandIn() : AndroidClassStandIn("deviceInfo") {}

private:
    AndroidValue Invoke(std::string_view member, const AndroidArguments& arguments) override;
};

} // namespace Kivo
