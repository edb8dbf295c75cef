/*
 * Chains steps and jobs, turning an exception from either into a failure without logging it.
 */
#include "platform/package/operations/worker_operation.h"

namespace Kivo {

void WorkerOperation::OnStart() {
    RunStep([this] { Begin(); });
}

void WorkerOperation::OnUpdate() {
    if (_isJobDone()) {
        // Both members are cleared before the step runs, because the step may call RunThen and set
        // them again.
        _isJobDone = nullptr;
        RunStep(std::exchange(_next, nullptr));
    }
}

void WorkerOperation::RunStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

} // namespace Kivo
