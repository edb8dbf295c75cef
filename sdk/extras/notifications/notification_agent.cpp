/*
 * Keeps the last known permission status in the preferences under one key, which the deriving
 * agents share, so that the next run can start from it.
 */
#include "sdk/extras/notifications/notification_agent.h"

#include "platform/engine/data/preferences.h"

namespace Kivo {

namespace {
constexpr std::string_view SavedStatusKey = "SavedNotiPermStatus";
}

std::string INotificationAgent::SavedNotiPermStatus() {
    return Preferences::Instance().GetString(SavedStatusKey);
}

void INotificationAgent::SetSavedNotiPermStatus(const std::string& status) {
    Preferences::Instance().SetString(SavedStatusKey, status);
}

} // namespace Kivo
