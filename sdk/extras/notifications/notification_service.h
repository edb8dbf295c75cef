#pragma once

#include <string>
#include <string_view>

#include "sdk/extras/notifications/notification_agent.h"

namespace Kivo {

/// The permission to post notifications, as one of the NotificationStatus words. Main thread.
class NotificationService {
public:
    static constexpr std::string_view Version = "0.0.1";

    /// Only the first call has an effect.
    static void Initialize();
    /// Initialises when needed, and asks the platform anew.
    static std::string GetStatus();
    /// Answers from the last known status, and so is false before Initialize or GetStatus.
    static bool IsPermissionGranted();
    /// The callback may be absent. It runs once: within the call when no dialog is needed, and otherwise on
    /// the thread on which the system answers. Requests that wait for a dialog are all answered by the first
    /// answer that comes.
    static void RequestPermission(PermissionCallback callback);

    static std::string DefaultPermissionStatus() { return NotificationStatus::STATUS_DENIDED; }
    /// Null on a platform without notifications.
    static INotificationAgent* Agent();
};

} // namespace Kivo
