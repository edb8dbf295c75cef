#include "sdk/analytics/hub/properties_manager.h"

namespace Kivo {

void MidWarePropertiesManager::ReportBLevel(std::string_view bLevel) {
    ReportProperty("b_level", bLevel);
}

void MidWarePropertiesManager::ReportBPlay(std::string_view bPlay) {
    ReportProperty("b_play", bPlay);
}

void MidWarePropertiesManager::ReportAnalyticsExperimentGroup(std::string_view groupName) {
    ReportProperty("kivo_analytics_exp", groupName);
}

void MidWarePropertiesManager::ReportSignUpMethod(std::string_view methodName) {
    ReportProperty("sign_up_method", methodName);
}

void MidWarePropertiesManager::ReportFirstOpenTime(std::string_view firstOpenTime) {
    ReportProperty("first_open_time", firstOpenTime);
}

void MidWarePropertiesManager::ReportIsIapUser(std::string_view isIapUser) {
    ReportProperty("is_iap_user", isIapUser);
}

void MidWarePropertiesManager::ReportNetworkStatus(std::string_view networkStatus) {
    ReportProperty("network", networkStatus);
}

void MidWarePropertiesManager::ReportAttStatus(std::string_view attStatus) {
    ReportUnlessEmpty("att_status", attStatus);
}

void MidWarePropertiesManager::ReportNotiPerm(std::string_view notiPerm) {
    ReportUnlessEmpty("noti_perm", notiPerm);
}

void MidWarePropertiesManager::ReportUserCreatedTimestamp(std::string_view timestamp) {
    ReportUnlessEmpty("user_created_timestamp", timestamp);
}

void MidWarePropertiesManager::ReportDeviceId(std::string_view deviceId) {
    ReportIdentifier("device_id", deviceId, &AbstractEventDriver::SetDeviceId);
}

void MidWarePropertiesManager::ReportAndroidId(std::string_view androidId) {
    ReportIdentifier("android_id", androidId, &AbstractEventDriver::SetAndroidId);
}

void MidWarePropertiesManager::ReportGoogleAdId(std::string_view googleAdId) {
    ReportIdentifier("ad_id", googleAdId, &AbstractEventDriver::SetGoogleAdId);
}

void MidWarePropertiesManager::ReportIDFV(std::string_view idfv) {
    ReportIdentifier("idfv", idfv, &AbstractEventDriver::SetIDFV);
}

void MidWarePropertiesManager::ReportIDFA(std::string_view idfa) {
    ReportIdentifier("idfa", idfa, &AbstractEventDriver::SetIDFA);
}

void MidWarePropertiesManager::ReportUid(std::string_view uid) {
    if (uid.empty()) {
        return;
    }
    _kivoEventDriver.SetUid(uid);
    _kivoEventDriver.AddProperty("user_id", uid);
    _firebaseEventDriver.SetUid(uid);
    _firebaseEventDriver.AddProperty("user_id", uid);
}

void MidWarePropertiesManager::ReportAdjustId(std::string_view adjustId) {
    if (adjustId.empty()) {
        return;
    }
    _kivoEventDriver.SetAdjustId(adjustId);
    _firebaseEventDriver.AddProperty("adjust_id", adjustId);
}

void MidWarePropertiesManager::ReportProperty(std::string_view name, std::string_view value) {
    _kivoEventDriver.AddProperty(name, value);
    _firebaseEventDriver.AddProperty(name, value);
}

void MidWarePropertiesManager::ReportUnlessEmpty(std::string_view name, std::string_view value) {
    if (!value.empty()) {
        ReportProperty(name, value);
    }
}

void MidWarePropertiesManager::ReportIdentifier(std::string_view name, std::string_view value,
                                                IdentifierSetter setter) {
    if (!value.empty()) {
        (_kivoEventDriver.*setter)(value);
        ReportProperty(name, value);
    }
}

} // namespace Kivo
