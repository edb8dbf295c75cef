/*
 * The first outcome stands, since later calls to Succeed or Fail are ignored, and neither calls
 * the handlers, which wait for the driver's next step.
 */
#include "platform/package/operations/async_operation.h"

namespace Kivo {

void AsyncOperation::WhenCompleted(CompletionHandler handler) {
    if (IsDone()) {
        handler(*this);
    } else {
        _completionHandlers.push_back(std::move(handler));
    }
}

void AsyncOperation::Abort() {
    if (_status == OperationStatus::Processing) {
        // Runs while the status is still Processing, before the failure is recorded.
        OnAbort();
        Fail("The operation was aborted");
    }
}

void AsyncOperation::Succeed() {
    if (!IsDone()) {
        _status = OperationStatus::Succeed;
        _progress = 1;
    }
}

void AsyncOperation::Fail(std::string error) {
    if (!IsDone()) {
        _status = OperationStatus::Failed;
        _error = std::move(error);
    }
}

} // namespace Kivo
