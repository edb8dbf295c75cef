#pragma once

#include "platform/engine/async/task.h"
#include "sdk/extras/notifications/notification_agent.h"

namespace Kivo {

/// The editor's agent: it grants every request after a second.
class NotificationAgentStub final : public INotificationAgent {
public:
    void Init() override;
    std::string GetStatus() override;
    bool IsAllowed() override;
    void RequestPermission(PermissionCallback callback) override;

private:
    static std::string EditorGrantedStatus();
    Task GrantAfterDelay(PermissionCallback callback);

    Seconds _delaySeconds{1};
};

} // namespace Kivo
