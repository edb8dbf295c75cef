/*
 * Reads properties through a Java class whose handle is looked up at the first read and then kept.
 */
#include "sdk/facade/android_system_properties_helper.h"

#include "platform/engine/core/log.h"
#include "platform/services/android_bridge.h"

namespace Kivo {
namespace {

struct State {
    std::shared_ptr<IAndroidClass> _systemPropsCls;
};

} // namespace

std::string AndroidSystemPropertiesHelper::GetPropValue(const std::string& key) {
    try {
        std::shared_ptr<IAndroidClass>& properties = Slot<State>()._systemPropsCls;
        if (auto* bridge = Services::Find<IAndroidBridge>(); bridge && !properties) {
            properties = bridge->FindClass("android.os.SystemProperties");
        }
        return properties ? properties->CallStatic("get", {key}).As<std::string>() : "";
    } catch (const std::exception& exception) {
        // Failures of the lookup and of the read both end here. A lookup that throws stores no
        // handle, so the next call repeats it.
        Debug::LogException(exception);
        return "";
    }
}

} // namespace Kivo
