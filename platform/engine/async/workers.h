#pragma once

#include <exception>
#include <functional>
#include <stop_token>
#include <type_traits>

#include "platform/engine/async/future.h"

namespace Kivo {

/// The app's thread pool. A job starts at once, on a new thread when none is idle, so jobs may block; past
/// 64 threads they queue. Shutdown waits for every job. Any thread.
class Workers {
public:
    /// An exception from the job is logged.
    static void Post(std::function<void()> job);

    /// Answers with the job's result, or faults with the message of its exception.
    template <class Job>
    static Future<std::invoke_result_t<Job&>> Run(Job job) {
        using Result = std::invoke_result_t<Job&>;
        const Promise<Result> promise;
        Post([promise, job = std::move(job)]() mutable {
            try {
                if constexpr (std::is_void_v<Result>) {
                    job();
                    promise.Succeed();
                } else {
                    promise.Succeed(job());
                }
            } catch (const std::exception& error) {
                promise.Fail(error.what());
            }
        });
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
