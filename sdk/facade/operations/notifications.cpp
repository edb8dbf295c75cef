#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "sdk/analytics/analytics.h"
#include "sdk/extras/notifications/notification_service.h"
#include "sdk/facade/kivo_sdk_state.h"
#include "sdk/foundation/backend/device_info_upload_request.h"
#include "sdk/foundation/firebase/firebase_util.h"
#include "sdk/foundation/helpers/doubling_wait.h"
#include "sdk/foundation/runtime/frame_task_host.h"

namespace Kivo {

namespace {

void ReportNotiPermission(const std::string& status) {
    Debug::Log("[SDK] ---- Set Notification Permission: " + status);
    if (!status.empty()) {
        Analytics::SetNotiPerm(status);
    }
}

} // namespace

void KivoSDK::InitNotiPermission() {
    NotificationService::Initialize();
    Analytics::SetNotiPerm(NotificationService::GetStatus());
}

void KivoSDK::CheckNotiPermission() {
    const std::string status = NotificationService::GetStatus();
    if (!InitConfig().AutoNotificationPermission) {
        Debug::LogWarning(
            "[SDK] ---- AutoNotificationPermission is OFF, Project should request permission own.");
        return;
    }
    const bool granted = NotificationService::IsPermissionGranted();
    Debug::Log(Format("[SDK] ---- Check Noti Permission: {0}", granted));
    if (granted) {
        ReportNotiPermission(status);
    } else {
        RequestNotificationPermission();
    }
}

void KivoSDK::RequestNotificationPermission(std::function<void(const std::string&)> callback) {
    FirebaseUtil::StartFetchFcmToken();
    Debug::Log("[SDK] ---- RequestNotificationPermission");
    NotificationService::RequestPermission([callback = std::move(callback)](const std::string& status) {
        ReportNotiPermission(status);
        if (callback) {
            callback(status);
        }
    });
}

std::string KivoSDK::GetNotificationStatus() {
    return NotificationService::GetStatus();
}

bool KivoSDK::IsNotificationPermissionGranted() {
    return NotificationService::IsPermissionGranted();
}

void KivoSDK::SetPushNotificationEnabled(bool enabled) {
    UploadPushEnabled(enabled, ++Shared()._lastPushCall);
}

void KivoSDK::UploadPushEnabled(bool enabled, std::uint64_t call) {
    if (call != Shared()._lastPushCall) {
        return; // A retry must not overwrite the user's newer choice.
    }
    const auto onSuccess = [enabled] {
        Shared()._messageRetry = 0;
        Debug::Log(Format("[SDK] --- Set Push Enabled: {0} success", enabled));
    };
    const auto onFailure = [enabled, call] {
        const Seconds wait = DoublingWait(Shared()._messageRetry++);
        FrameTaskHost::Instance()->StartDelayed(wait, [enabled, call] { UploadPushEnabled(enabled, call); });
    };
    std::make_shared<DeviceInfoUploadRequest>()
        ->SetPushEnabled(enabled)
        .SetRetryTimes(1)
        .SetSuccessCallBack(onSuccess)
        .SetFailCallBack(onFailure)
        .Send();
}

} // namespace Kivo
