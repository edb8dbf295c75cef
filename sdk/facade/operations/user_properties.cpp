#include "sdk/analytics/analytics.h"
#include "sdk/analytics/crashlytics_agent.h"
#include "sdk/facade/kivo_sdk.h"
#include "sdk/foundation/identity/vxm_config.h"

namespace Kivo {

void KivoSDK::SetUserProperty(std::string_view key, std::string_view value) {
    Analytics::SetUserProperty(key, value);
}

void KivoSDK::SetUserCoin(int coins) {
    SetUserProperty("coin", std::to_string(coins));
}

void KivoSDK::SetUserNonIapCoin(int freeCoins) {
    SetUserProperty("noniap_coin", std::to_string(freeCoins));
}

void KivoSDK::SetUserIapCoin(int paidCoins) {
    SetUserProperty("iap_coin", std::to_string(paidCoins));
}

void KivoSDK::SetUserExp(int exp) {
    SetUserProperty("exp", std::to_string(exp));
}

void KivoSDK::SetUserHp(int hp) {
    SetUserProperty("hp", std::to_string(hp));
}

void KivoSDK::SetUserGrade(int grade) {
    SetUserProperty("grade", std::to_string(grade));
}

void KivoSDK::SetUserBLevel(int bLevel) {
    Analytics::SetBLevel(bLevel);
    SetBLevel(bLevel);
}

void KivoSDK::SetUserBPlay(int bPlay) {
    Analytics::SetBPlay(bPlay);
    SetBPlay(bPlay);
}

void KivoSDK::SetUserIsIAP(bool isIapUser) {
    Analytics::SetIsIapUser(isIapUser);
}

void KivoSDK::SetATTStatus(std::string_view status) {
    Analytics::SetAttStatus(status);
}

void KivoSDK::SetUID(std::string_view uid) {
    Analytics::SetUid(uid);
    CrashlyticsAgent::SetUserId(uid);
}

void KivoSDK::ReportBasicUserProperties() {
    Analytics::SetUid(VXMConfig::VXM_UID());
    Analytics::SetDeviceId(VXMConfig::VXM_DEVICE_ID());
    Analytics::SetFirstOpenTime(VXMConfig::FIRST_OPEN_TIME());
    Analytics::SetUserCreatedTime(VXMConfig::USER_CREATED_TIMESTAMP());
    Analytics::SetIDFA(VXMConfig::IDFA());
    Analytics::SetIDFV(VXMConfig::IDFV());
    Analytics::SetAndroidId(VXMConfig::ANDROID_ID());
}

} // namespace Kivo
