#pragma once

#include <functional>
#include <stop_token>
#include <type_traits>

#include "platform/engine/async/future.h"

namespace Kivo {

/// The app's thread pool. A job starts at once, on a new thread when none is idle, so jobs may block; past
/// 64 threads, or as many as the system gives, they queue. Shutdown waits for every job. Any thread.
class Workers {
public:
    /// An exception from the job is logged.
    static void Post(std::function<void()> job);

    /// Answers with the job's result, or faults with the message of its exception.
    template <class Job>
    static Future<std::invoke_result_t<Job&>> Run(Job job) {
        const Promise<std::invoke_result_t<Job&>> promise;
        Post([promise, job = std::move(job)]() mutable { promise.SucceedWith(job); });
        return promise.GetFuture();
    }

    /// Stops when the app begins to wait for its workers. A long job must watch it.
    static std::stop_token ShutdownToken();

    /// Whether no job is running or queued.
    static bool IsIdle();

private:
    friend class App;
    static void Shutdown();
};

} // namespace Kivo
