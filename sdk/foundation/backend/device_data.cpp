#include "sdk/foundation/backend/device_data.h"

#include <vector>

#include "platform/engine/core/device.h"
#include "platform/engine/data/text.h"
#include "sdk/foundation/identity/device_util.h"
#include "sdk/foundation/identity/secrets.h"
#include "sdk/foundation/identity/vxm_config.h"

namespace Kivo {

DeviceData::DeviceData(bool pushNotificationEnable) {
    DeviceUtil::GetDeviceInfo();
    _fields = {
        {"pushNotificationEnable", pushNotificationEnable},
        {"deviceId", VXMConfig::VXM_DEVICE_ID()},
        {"uid", VXMConfig::VXM_UID()},
        {"androidId", Device::Facts().uniqueIdentifier},
        {"appCountry", VXMConfig::VXM_COUNTRY_CODE()},
        {"deviceCountry", VXMConfig::VXM_COUNTRY_CODE()},
        {"language", VXMConfig::VXM_LANGUAGE()},
        {"locale", VXMConfig::VXM_LOCALE()},
        {"deviceToken", VXMConfig::FIREBASE_PUSH_TOKEN()},
        {"deviceType", VXMConfig::GetDeviceType()},
        {"pushType", PUSH_TYPE_FCM},
        {"appIdentifier", VXMConfig::VXM_APP_PACKAGE_NAME()},
        {"appVersion", VXMConfig::VXM_APP_VERSION()},
        {"brand", VXMConfig::VXM_BRAND()},
        {"model", VXMConfig::VXM_MODEL()},
        {"timezone", VXMConfig::VXM_TIMEZONE()},
        {"firebaseAppInstanceId", VXMConfig::FIREBASE_ID()},
        {"idfa", VXMConfig::IDFA()},
        {"adid", VXMConfig::ADJUST_DEVICE_ID()},
        {"gpsAdid", VXMConfig::GOOGLE_ADID()},
        {"userUuid", VXMConfig::VXM_UUID()},
    };
}

std::string DeviceData::ToString() const {
    std::vector<std::string> entries;
    for (const auto& [name, value] : _fields) {
        const bool isSecret = name == "deviceId" || name == "androidId" || name == "deviceToken";
        entries.push_back(name + ": " + (isSecret ? "" : value.ToString()));
    }
    return MaskSecrets(Text::Join(entries, ", "));
}

} // namespace Kivo
