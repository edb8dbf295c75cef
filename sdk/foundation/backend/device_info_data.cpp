#include "sdk/foundation/backend/device_info_data.h"

#include "sdk/foundation/identity/device_util.h"
#include "sdk/foundation/identity/secrets.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "sdk/foundation/logging/log_extension.h"

namespace Kivo {

DeviceInfoData::DeviceInfoData() {
    DeviceUtil::GetDeviceInfo();
    appIdentifier = VXMConfig::VXM_APP_PACKAGE_NAME();
    appVersion = VXMConfig::VXM_APP_VERSION();
    deviceType = VXMConfig::GetDeviceType();
    deviceCountry = VXMConfig::VXM_COUNTRY_CODE();
    appCountry = deviceCountry;
    locale = VXMConfig::VXM_LOCALE();
    language = VXMConfig::VXM_LANGUAGE();
    timezone = VXMConfig::VXM_TIMEZONE();
    brand = VXMConfig::VXM_BRAND();
    model = VXMConfig::VXM_MODEL();
    androidId = VXMConfig::ANDROID_ID();
}

std::string DeviceInfoData::ToString() const {
    std::string text = "appIdentifier=" + appIdentifier + ";appVersion=" + appVersion +
                       ";deviceType=" + deviceType + ";deviceCountry=" + deviceCountry +
                       ";appCountry=" + appCountry + ";locale=" + locale + ";language=" + language +
                       ";timezone=" + timezone + ";brand=" + brand + ";model=" + model +
                       ";androidId=" + androidId;
    LogExtension::Log(*this, "VXM.Auth.User DeviceInfo Header:[{0}]", MaskSecrets(text));
    return text;
}

} // namespace Kivo
