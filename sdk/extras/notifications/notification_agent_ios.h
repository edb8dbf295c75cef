#pragma once

#include "sdk/extras/notifications/notification_agent.h"

namespace Kivo {

/// Knows the saved status only. It never asks the system, so a request answers with the status as it is.
class NotificationAgentIOS final : public INotificationAgent {
public:
    void Init() override;
    std::string GetStatus() override;
    bool IsAllowed() override;
    void RequestPermission(PermissionCallback callback) override;

private:
    bool _initOnce = false;
    std::string _notiStatus;
};

} // namespace Kivo
