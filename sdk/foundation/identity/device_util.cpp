/*
 * Asks an Android plug-in object for one text of device facts separated by '$', and hands the
 * fields to VXMConfig. The object and a success flag live in a shared State slot. GetDeviceInfo
 * has to come first, since it alone leads to the creation of the object; ShowToast and
 * GetAndroidOSVersionInt only work once it exists. The answer and the toast text pass through
 * MaskSecrets before they are logged.
 */
#include "sdk/foundation/identity/device_util.h"

#include <memory>

#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "platform/services/android_bridge.h"
#include "sdk/foundation/identity/secrets.h"
#include "sdk/foundation/identity/vxm_config.h"

namespace Kivo {

namespace {

constexpr std::string_view PluginClassName = "com.kivo.tovrix.tovrix";

/// The positions in the plug-in's answer.
enum Field : std::size_t {
    Brand = 0,
    Language = 1,
    Model = 2,
    TimeZone = 4,
    Locale = 5,
    Country = 6,
    // Comes out as 7, so an answer needs seven fields although the one at position 3 is not read.
    FieldCount
};

struct State {
    bool isGetDeviceInfoSuccess = false;
    std::shared_ptr<IAndroidObject> _androidPluginObject;
};

std::shared_ptr<IAndroidClass> PluginClass() {
    return Services::Get<IAndroidBridge>().FindClass(PluginClassName);
}

} // namespace

bool DeviceUtil::GetDeviceInfo() {
    if (!IsGetDeviceInfoSuccess()) {
        RunLogged(GetAndroidDeviceInfo);
    }
    return IsGetDeviceInfoSuccess();
}

bool DeviceUtil::IsGetDeviceInfoSuccess() {
    return Slot<State>().isGetDeviceInfoSuccess;
}

void DeviceUtil::GetAndroidDeviceInfo() {
    State& state = Slot<State>();
    // The object is created once and kept. Without a bridge it stays null, and the next
    // GetDeviceInfo tries again.
    if (!state._androidPluginObject && Services::Find<IAndroidBridge>()) {
        state._androidPluginObject = PluginClass()->New();
    }
    if (!state._androidPluginObject) {
        return;
    }

    Debug::Log("[SDK] --- GetAndroidDeviceInfo:: com.kivo.tovrix.tovrix: getDeviceInfo<string>");
    const auto answer = state._androidPluginObject->Call("getDeviceInfo").As<std::string>();
    Debug::Log("GetDeviceInfo:" + MaskSecrets(answer));
    if (answer.empty()) {
        return;
    }

    const std::vector<std::string> fields = Text::Split(answer, '$');
    if (fields.size() < FieldCount) {
        Debug::LogWarning(Format("[SDK] --- The device information has only {0} fields", fields.size()));
        return;
    }
    VXMConfig::SetVXM_BRAND(fields[Brand]);
    VXMConfig::SetVXM_LANGUAGE(fields[Language]);
    VXMConfig::SetVXM_MODEL(fields[Model]);
    VXMConfig::SetVXM_TIMEZONE(fields[TimeZone]);
    VXMConfig::SetVXM_LOCALE(fields[Locale]);
    VXMConfig::SetVXM_COUNTRY_CODE(fields[Country]);
    // Set last, so that an error, an empty answer or too few fields leaves it false and the next
    // GetDeviceInfo asks again.
    state.isGetDeviceInfoSuccess = true;
}

void DeviceUtil::ShowToast(std::string_view content) {
    if (const auto plugin = Slot<State>()._androidPluginObject) {
        RunLogged([&] { plugin->Call("showToast", {content}); });
        Debug::Log(Format("--------- INFORMATION --------\n{0}\n--------- INFORMATION --------",
                          MaskSecrets(std::string(content))));
    }
}

std::int32_t DeviceUtil::GetAndroidOSVersionInt() {
    // A call that throws leaves this at 0, just as a missing plug-in object does.
    std::int32_t version = 0;
    if (Slot<State>()._androidPluginObject) {
        RunLogged([&] { version = PluginClass()->CallStatic("getSystemVersionSdkInt").As<std::int32_t>(); });
    }
    return version;
}

} // namespace Kivo
