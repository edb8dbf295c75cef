/*
 * Steps the running operations from the highest priority to the lowest and calls their completion
 * handlers after the step that finds them finished.
 */
#include "platform/package/operations/operation_driver.h"

#include <stdexcept>

#include "platform/engine/core/log.h"

namespace Kivo {

void OperationDriver::Start(const std::shared_ptr<AsyncOperation>& operation, int priority) {
    if (operation->Status() != OperationStatus::None) {
        throw std::logic_error("The operation has been started before");
    }
    operation->_status = OperationStatus::Processing;
    _running.emplace(priority, operation);
    RunStep(*operation, &AsyncOperation::OnStart);
}

void OperationDriver::Update() {
    // A copy, because a step or a handler may start another operation and so change the map during
    // the loop.
    const auto thisFrame = _running;
    for (const auto& [priority, operation] : thisFrame) {
        RunStep(*operation, &AsyncOperation::OnUpdate);
    }
    // One that another has just aborted stays until its handlers have run.
    std::erase_if(_running, [](const auto& entry) {
        return entry.second->IsDone() && entry.second->_completionHandlers.empty();
    });
}

void OperationDriver::RunStep(AsyncOperation& operation, void (AsyncOperation::*step)()) {
    try {
        // An operation that was aborted between frames skips its step but still has its handlers
        // called below.
        if (!operation.IsDone()) {
            (operation.*step)();
        }
    } catch (const std::exception& error) {
        Debug::LogException(error);
        operation.Fail(error.what());
    }
    if (operation.IsDone()) {
        // The list is emptied first, so no handler runs twice.
        for (const auto& handler : std::exchange(operation._completionHandlers, {})) {
            RunLogged([&] { handler(operation); });
        }
    }
}

} // namespace Kivo
