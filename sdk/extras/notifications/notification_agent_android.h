#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/notification_center.h"
#include "platform/services/permissions.h"
#include "sdk/extras/notifications/notification_agent.h"

namespace Kivo {

/// Asks for the runtime permission from system version 33 on, and registers the default channel below it.
/// A platform failure is an error line, and leaves the status as it was.
///
/// The dialog's answer is handled, and the request's callback runs, on the thread that delivers it. Every
/// request that waits for a dialog is answered once, by the first answer that comes.
class NotificationAgentAndroid final : public INotificationAgent {
public:
    static constexpr const char* FCM_DEFAULT_CHANNEL_ID = "default_notification_channel_id";
    static constexpr const char* FCM_DEFAULT_CHANNEL_NAME = "fcm_default_channel";
    static constexpr const char* FCM_DEFAULT_CHANNEL_DESC = "Default cloud messaging channel";
    static constexpr const char* PERMISSION_POST_NOTIFICATION = "android.permission.POST_NOTIFICATIONS";
    static constexpr std::int32_t REQUEST_PERMISSION_SDK_VERSION = 33;

    ~NotificationAgentAndroid() override;

    void Init() override;
    std::string GetStatus() override;
    bool IsAllowed() override;
    void RequestPermission(PermissionCallback callback) override;

private:
    void InitPlugins();
    void UpdateNotiStatus();
    void RequestAndroidPermission(const PermissionCallback& callback);
    static std::int32_t GetAndroidSDKVersion();

    std::shared_ptr<PermissionCallbacks> SetupPermissionCallbacks();
    void DisposePermissionCallbacks();
    void OnPermissionResult(const PermissionCallbacks* callbacks, const std::string& permission,
                            const std::string& status);

    std::string NotiStatus() const;
    void SetNotiStatus(const std::string& status);
    void SaveNotiStatus(const std::string& status);

    bool _initOnce = false;
    std::atomic<PermissionStatus> _permissionStatus = PermissionStatus::NotRequested;

    /// Guards what the dialog's answer touches.
    mutable std::mutex _mutex;
    std::string _notiStatus;
    /// The requests that wait for an answer, in their order.
    std::vector<PermissionCallback> _onPermissionCallbacks;
    /// The handlers of the dialogs that are open. Each is kept until its own answer, since the platform may
    /// answer an earlier dialog and ignore a later one.
    std::vector<std::shared_ptr<PermissionCallbacks>> _permissionCallbacks;
};

} // namespace Kivo
