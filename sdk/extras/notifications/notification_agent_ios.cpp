/*
 * Answers from a status word that Init loads once from the preferences. GetStatus and
 * RequestPermission run Init themselves; IsAllowed does not, and is false until then because the
 * word is still empty.
 */
#include "sdk/extras/notifications/notification_agent_ios.h"

#include <utility>

#include "platform/engine/core/log.h"

namespace Kivo {

void NotificationAgentIOS::Init() {
    if (std::exchange(_initOnce, true)) {
        return;
    }
    const std::string saved = SavedNotiPermStatus();
    _notiStatus = saved.empty() ? NotificationStatus::STATUS_NOT_DETERMINED : saved;
}

std::string NotificationAgentIOS::GetStatus() {
    Init();
    return _notiStatus;
}

bool NotificationAgentIOS::IsAllowed() {
    return _notiStatus == NotificationStatus::STATUS_GRANTED;
}

void NotificationAgentIOS::RequestPermission(PermissionCallback callback) {
    const std::string status = GetStatus();
    if (status == NotificationStatus::STATUS_GRANTED || status == NotificationStatus::STATUS_DENIDED) {
        Debug::Log("[SDK][Noti][iOS] --- Already has Status: " + status);
    }
    // Runs within the call, whatever the status is, including "not_determined".
    if (callback) {
        callback(status);
    }
}

} // namespace Kivo
