#include "sdk/extras/notifications/notification_agent_stub.h"

#include "platform/engine/core/log.h"
#include "platform/engine/data/preferences.h"

namespace Kivo {

namespace {
constexpr std::string_view EditorStatusKey = "EditorGrantedStatus";
}

void NotificationAgentStub::Init() {
    Debug::Log("[SDK][Noti][EDT] --- NotificationAgentStub Init: " + EditorGrantedStatus());
}

std::string NotificationAgentStub::GetStatus() {
    return EditorGrantedStatus();
}

bool NotificationAgentStub::IsAllowed() {
    return EditorGrantedStatus() == NotificationStatus::STATUS_GRANTED;
}

void NotificationAgentStub::RequestPermission(PermissionCallback callback) {
    Debug::Log("[SDK][Noti][EDT] --- RequestPermission ---");
    _onPermissionCallback = std::move(callback);
    Tasks::Start(GrantAfterDelay());
}

std::string NotificationAgentStub::EditorGrantedStatus() {
    return Preferences::Instance().GetString(EditorStatusKey, NotificationStatus::STATUS_NOT_DETERMINED);
}

Task NotificationAgentStub::GrantAfterDelay() {
    co_await WaitForRealSeconds(_delaySeconds);
    Preferences::Instance().SetString(EditorStatusKey, NotificationStatus::STATUS_GRANTED);
    if (const PermissionCallback callback = _onPermissionCallback) {
        callback(EditorGrantedStatus());
    }
}

} // namespace Kivo
