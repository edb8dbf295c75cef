#pragma once

#include <mutex>

#include "desktop/standins/stand_in.h"
#include "platform/services/notification_center.h"
#include "platform/services/permissions.h"

namespace Kivo {

/// Stand-in for Android's notification service and for the runtime permission that guards it.
///
/// Settings under "notifications":
/// - "permission": the state as a PermissionStatus name. Unset, it is the user's last answer, which is kept
///   in the data folder as a phone keeps it, or "NotRequested" before the first one; an answer changes it.
/// - "answer": what the user says in the dialog: "grant" (the default), "deny", "denyForever" or "silent".
///   As on a phone, it arrives on another thread. After "denyForever" a request shows no dialog and is
///   refused at once in the same words, until "permission" says otherwise.
/// - "userPermissionToPost": "fail" makes that query throw.
class NotificationsStandIn final : public StandIn, public INotificationCenter, public IPermissions {
public:
    NotificationsStandIn() : StandIn("notifications") {}

    void Initialize() override;
    PermissionStatus UserPermissionToPost() override;
    void RegisterNotificationChannel(const NotificationChannel& channel) override;

    bool HasUserAuthorizedPermission(const std::string& permission) override;
    void RequestUserPermission(const std::string& permission,
                               std::shared_ptr<PermissionCallbacks> callbacks) override;

private:
    PermissionStatus Status() const;
    void SetStatus(PermissionStatus status);

    /// Answers arrive on any worker.
    std::mutex _answerMutex;
};

} // namespace Kivo
