/*
 * Receives ids from the login, Firebase and Adjust callbacks, stores them and hands them on to
 * Analytics. The Firebase id drives the later steps: when it arrives, Adjust and Kivo analytics
 * are started with it and the SDK info event is sent. The string getters read from VXMConfig,
 * though for the user id the model is asked first.
 */
#include "platform/engine/core/log.h"
#include "sdk/analytics/adjust_service.h"
#include "sdk/analytics/analytics.h"
#include "sdk/facade/facade_log.h"
#include "sdk/facade/kivo_sdk_model.h"
#include "sdk/facade/kivo_sdk_state.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "sdk/foundation/settings/kivo_settings.h"

namespace Kivo {

void KivoSDK::OnGetKivoUID(bool success) {
    // The new uid is in place before the events are flushed. Listeners are told the result on
    // failure too.
    if (success) {
        const std::string uid = VXMConfig::VXM_UID();
        Model().SetUserId(uid);
        SetUID(uid);
        Analytics::ShouldFlushKivoEvents();
    }
    Callbacks::SDK::InvokeOnKivoUserAuthResult(success);
}

void KivoSDK::OnFirebaseLoginResult(bool success, const std::optional<Kivo::FirebaseUser>& firebaseUser) {
    // Overwrites the stored user on failure as well, so a failed login without a user clears the
    // earlier one.
    _firebaseUser = firebaseUser;
    Callbacks::SDK::InvokeOnFirebaseAuthResult(success, firebaseUser);
}

// Needs _initConfig to be set, since its callback is read here. The info event goes last, after
// the calls that start both services.
void KivoSDK::OnGetFirebaseId(const std::string& fid) {
    InitAdjustService(fid, _initConfig->OnAdjustDeeplinkCallback);
    Analytics::InitKivoAnalyticService(fid);
    Facade::LogI("#6.0 --- SDK is ready, report Info ---");
    LogSDKInfo(Clock::UtcNow() - Shared()._initTime);
}

void KivoSDK::InitAdjustService(const std::string& firebaseId,
                                KivoSDKInitConfig::DeeplinkCallback onDeeplinkCallback) {
    // Missing settings give empty tokens, and Start is still called with them.
    const Kivo::KivoSettings* settings = KivoSettings();
    const std::string appToken = settings ? settings->AdjustSetting.androidAppToken : "";
    const std::string fbAppId = settings ? settings->VXMSetting.fbAppId : "";
    AdjustService::Instance().Start(appToken, fbAppId, firebaseId, DeviceId(), OnAdjustInitComplete,
                                    std::move(onDeeplinkCallback), OnGetGoogleAdId, false);
}

void KivoSDK::OnAdjustInitComplete(const std::string& adjustDeviceId) {
    Debug::Log("[Kivo] --- OnAdjustInitComplete:  adjustId:" + adjustDeviceId);
    const std::string id = adjustDeviceId.empty() ? "not_set" : adjustDeviceId;
    Analytics::SetAdjustDeviceId(id);
    Analytics::OnAdjustInitComplete();
    // The task may run after this function returns, so it captures id by value and not the
    // caller's reference. Until it runs, AdjustId() can still give the old value.
    RunOnMainThread([id] { VXMConfig::SetADJUST_DEVICE_ID(id); });
}

void KivoSDK::OnGetGoogleAdId(const std::string& googleAdId) {
    Debug::Log("[Kivo] --- OnGetGoogleAdId: " + googleAdId);
    Analytics::SetGoogleAdId(googleAdId);
    RunOnMainThread([googleAdId] { VXMConfig::SetGOOGLE_ADID(googleAdId); });
}

std::string KivoSDK::UID() {
    const std::string& uid = Model().UserId();
    return uid.empty() ? VXMConfig::VXM_UID() : uid;
}

std::string KivoSDK::UUID() {
    return VXMConfig::VXM_UUID();
}

std::string KivoSDK::DeviceId() {
    return VXMConfig::VXM_DEVICE_ID();
}

std::string KivoSDK::PushToken() {
    return VXMConfig::FIREBASE_PUSH_TOKEN();
}

std::string KivoSDK::AuthToken() {
    return VXMConfig::FIREBASE_AUTH_TOKEN();
}

std::string KivoSDK::FirebaseId() {
    return VXMConfig::FIREBASE_ID();
}

std::string KivoSDK::AdjustId() {
    return VXMConfig::ADJUST_DEVICE_ID();
}

std::string KivoSDK::IDFA() {
    return VXMConfig::IDFA();
}

std::string KivoSDK::GSADID() {
    return VXMConfig::GOOGLE_ADID();
}

bool KivoSDK::IsNewUser() {
    return VXMConfig::VXM_NEW_USER();
}

std::optional<FirebaseUser> KivoSDK::FirebaseUser() {
    return Instance()._firebaseUser;
}

} // namespace Kivo
