#pragma once

#include <functional>
#include <utility>

#include "platform/engine/async/workers.h"
#include "platform/package/operations/async_operation.h"

namespace Kivo {

/// An operation made of jobs for the workers, with steps on the main thread between them. A job or a
/// step fails the operation by throwing, and the exception's message is the error.
class WorkerOperation : public AsyncOperation {
protected:
    /// The first step. Each step either ends the operation or starts a job.
    virtual void Begin() = 0;

    /// Runs `job` on a worker, then the step `next` with its result in the first frame after it. The job
    /// may outlive the operation, so it must not capture `this`.
    template <class Job, class Next>
    void RunThen(Job job, Next next) {
        const auto future = Workers::Run(std::move(job));
        _isJobDone = [future] { return future.IsDone(); };
        _next = [future, next = std::move(next)] { next(std::move(future.Result())); };
    }

private:
    void OnStart() final;
    void OnUpdate() final;
    void RunStep(const std::function<void()>& step);

    std::function<bool()> _isJobDone;
    std::function<void()> _next;
};

/// An operation that finds a version of a package.
class VersionOperation : public WorkerOperation {
public:
    /// Empty until it has succeeded, and when the package has no version yet.
    const std::string& PackageVersion() const { return _packageVersion; }

protected:
    void SucceedWith(std::string packageVersion) {
        _packageVersion = std::move(packageVersion);
        Succeed();
    }

private:
    std::string _packageVersion;
};

} // namespace Kivo
