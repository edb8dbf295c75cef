/*
 * Forwards the permission calls to one agent, chosen by platform and kept in the State slot. Where
 * there is no agent, status and request calls log an error and answer with the default status.
 */
#include "sdk/extras/notifications/notification_service.h"

#include <memory>

#include "platform/services/android_bridge.h"
#include "sdk/extras/notifications/notification_agent_android.h"
#include "sdk/extras/notifications/notification_agent_ios.h"
#include "sdk/extras/notifications/notification_agent_stub.h"

namespace Kivo {

namespace {

std::unique_ptr<INotificationAgent> GetAgent() {
    // Checked ahead of the agent platform, so that WebGL gets no agent whatever
    // CurrentAgentPlatform would say.
    if (App::Options().platform == RuntimePlatform::WebGL) {
        return nullptr;
    }
    switch (CurrentAgentPlatform()) {
        case AgentPlatform::Android: return std::make_unique<NotificationAgentAndroid>();
        case AgentPlatform::IOS: return std::make_unique<NotificationAgentIOS>();
        case AgentPlatform::Editor: return std::make_unique<NotificationAgentStub>();
    }
    return nullptr;
}

struct State {
    bool _initOnce = false;
    std::unique_ptr<INotificationAgent> _agent = GetAgent();
};

std::string ReportMissingAgent() {
    std::string status = NotificationService::DefaultPermissionStatus();
    Debug::LogError("[SDK][Noti] --- Agent is missing, return default status: " + status);
    return status;
}

} // namespace

void NotificationService::Initialize() {
    // The flag is set even when there is no agent, because the exchange is evaluated first. The
    // agent's Init is therefore tried once at most.
    if (!std::exchange(Slot<State>()._initOnce, true) && Agent()) {
        Agent()->Init();
    }
}

std::string NotificationService::GetStatus() {
    Initialize();
    return Agent() ? Agent()->GetStatus() : ReportMissingAgent();
}

bool NotificationService::IsPermissionGranted() {
    // A missing agent reads as not granted, without the error line that GetStatus writes.
    return Agent() && Agent()->IsAllowed();
}

void NotificationService::RequestPermission(PermissionCallback callback) {
    if (INotificationAgent* agent = Agent()) {
        agent->RequestPermission(std::move(callback));
        return;
    }
    // Without an agent the callback still gets its answer, "denied", before this call returns.
    const std::string status = ReportMissingAgent();
    if (callback) {
        callback(status);
    }
}

INotificationAgent* NotificationService::Agent() {
    return Slot<State>()._agent.get();
}

} // namespace Kivo
