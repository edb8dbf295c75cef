#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/async/task.h"

namespace Kivo {

enum class OperationStatus { None, Processing, Succeed, Failed };

/// Work that the asset-package manager advances once per frame (see Packages::StartOperation). Main thread.
///
/// A task awaits an operation through its shared pointer, and does not wait at all for a finished one.
class AsyncOperation {
public:
    using CompletionHandler = std::function<void(AsyncOperation&)>;

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    virtual ~AsyncOperation() = default;

    OperationStatus Status() const { return _status; }
    bool Succeeded() const { return _status == OperationStatus::Succeed; }
    bool IsDone() const { return Succeeded() || _status == OperationStatus::Failed; }
    /// Empty unless it failed.
    const std::string& Error() const { return _error; }
    /// From 0 to 1.
    float Progress() const { return _progress; }

    /// The driver calls the handler when the operation has finished. For one that already has, it is
    /// called at once.
    void WhenCompleted(CompletionHandler handler);

    /// Fails a running operation, after its abort step.
    void Abort();

protected:
    /// An exception from the start or the update step is logged, and fails the operation.
    virtual void OnStart() = 0;
    /// Once per frame until the operation has finished.
    virtual void OnUpdate() = 0;
    virtual void OnAbort() {}

    void Succeed();
    void Fail(std::string error);
    void SetProgress(float progress) { _progress = progress; }

private:
    friend class OperationDriver;

    OperationStatus _status = OperationStatus::None;
    std::string _error;
    float _progress = 0;
    std::vector<CompletionHandler> _completionHandlers;
};

/// Waits for the operation, and yields `Result` made from it.
template <class Operation, class Result = std::shared_ptr<Operation>>
class OperationAwaiter final : public Wait {
public:
    explicit OperationAwaiter(std::shared_ptr<Operation> operation) : _operation(std::move(operation)) {}

    bool await_ready() const { return _operation->IsDone(); }
    bool IsOver() override { return _operation->IsDone(); }
    Result await_resume() const { return Result(_operation); }

private:
    std::shared_ptr<Operation> _operation;
};

template <std::derived_from<AsyncOperation> Operation>
OperationAwaiter<Operation> operator co_await(const std::shared_ptr<Operation>& operation) {
    return OperationAwaiter<Operation>(operation);
}

} // namespace Kivo
