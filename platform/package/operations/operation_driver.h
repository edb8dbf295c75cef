#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/package/operations/async_operation.h"

namespace Kivo {

/// Owns the running operations and calls their steps. Main thread.
class OperationDriver {
public:
    void Start(const std::shared_ptr<AsyncOperation>& operation, int priority);
    /// One frame. An operation that is started meanwhile gets its first update in the next.
    void Update();

private:
    static void RunStep(AsyncOperation& operation, void (AsyncOperation::*step)());

    std::multimap<int, std::shared_ptr<AsyncOperation>, std::greater<>> _running;
};

} // namespace Kivo
