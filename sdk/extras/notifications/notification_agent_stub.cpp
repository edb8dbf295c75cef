/*
 * Imitates a permission dialog with a delay. The status has its own preferences key and is read
 * from there each time, so the methods work without Init, and a grant lasts into later runs.
 */
#include "sdk/extras/notifications/notification_agent_stub.h"

#include <utility>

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
    // Returns before the callback has run. The coroutine takes the callback by value and so owns
    // it across the wait; a reference would dangle.
    Tasks::Start(GrantAfterDelay(std::move(callback)));
}

std::string NotificationAgentStub::EditorGrantedStatus() {
    return Preferences::Instance().GetString(EditorStatusKey, NotificationStatus::STATUS_NOT_DETERMINED);
}

// Each request keeps its own callback, so that each is answered once.
Task NotificationAgentStub::GrantAfterDelay(PermissionCallback callback) {
    co_await WaitForRealSeconds(_delaySeconds);
    // Written before the callback runs, so that the callback receives "granted" and IsAllowed
    // agrees with it.
    Preferences::Instance().SetString(EditorStatusKey, NotificationStatus::STATUS_GRANTED);
    if (callback) {
        callback(EditorGrantedStatus());
    }
}

} // namespace Kivo
