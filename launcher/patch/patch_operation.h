#pragma once

#include "platform/engine/messaging/message_bus.h"
#include "platform/engine/messaging/state_machine.h"
#include "platform/package/operations/async_operation.h"

namespace Kivo {

/// Brings the default package up to date and loads the gameplay code from it.
///
/// It never fails. When the server does not tell its version, it succeeds without updating or loading
/// anything; after any other failure it waits where it stands for a UserEventDefine request.
class PatchOperation final : public AsyncOperation {
public:
    /// Throws when the app has no HotUpdateConfig.
    explicit PatchOperation(bool isTest);

private:
    enum class ESteps { None, Update, Done };

    void OnStart() override;
    void OnUpdate() override;
    void OnHandleEventMessage(const IEventMessage& message);

    ListenerGroup _eventGroup;
    StateMachine _machine;
    ESteps _steps = ESteps::None;
};

} // namespace Kivo
