/*
 * Answers the three members of the device-information plug-in from settings or defaults, and
 * journals each call first.
 */
#include "desktop/standins/device_info_stand_in.h"

#include "platform/engine/core/device.h"
#include "platform/engine/data/format.h"

namespace Kivo {

AndroidValue DeviceInfoStandIn::Invoke(std::string_view member, const AndroidArguments& arguments) {
    if (member == "getDeviceInfo") {
        Record(member);
        const DeviceFacts facts = Device::Facts();
        // The fields are separated by "$", and the region is used twice. Model "M", system "O" and
        // region "US" give "Desktop$en$M$O$UTC$en_US$US".
        return TextSetting("answer", Format("Desktop$en${0}${1}$UTC$en_{2}${2}", facts.model,
                                            facts.operatingSystem, facts.region));
    }
    if (member == "showToast") {
        Record(member, {{"content", Argument(arguments, 0).As<std::string>()}});
        return true;
    }
    if (member == "getSystemVersionSdkInt") {
        Record(member);
        return IntSetting("sdkInt", 34);
    }
    NoSuchMember(member);
}

} // namespace Kivo
