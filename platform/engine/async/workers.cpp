/*
 * Runs jobs on threads that are added on demand and kept until shutdown. Post queues a job, and
 * each thread loops in Work, taking jobs in order. `unfinished` counts queued and running jobs
 * together; it decides when to add a thread, whether the pool is idle and when Shutdown may go on.
 */
#include "platform/engine/async/workers.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>

#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"

namespace Kivo {
namespace {

constexpr std::size_t MaxThreads = 64;

struct Pool {
    void Work() {
        // A batch thread gets its full share of the processor, but waking it never interrupts a frame.
        const sched_param noPriority{};
        sched_setscheduler(0, SCHED_BATCH, &noPriority);

        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return !jobs.empty() || isClosed; });
            if (jobs.empty()) {
                return;
            }
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();

            lock.unlock();
            RunLogged(job);
            // What the job captured is destroyed without the lock, since a destructor that posts
            // would otherwise deadlock, and before the job counts as finished.
            job = nullptr;
            lock.lock();

            if (--unfinished == 0) {
                drained.notify_all();
            }
        }
    }

    /// When the system has no thread to spare, the job waits for one of those that exist.
    void Grow() {
        try {
            threads.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            if (threads.empty()) {
                throw;
            }
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable drained;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    std::size_t unfinished = 0;
    bool isClosed = false;
    std::stop_source shutdown;
};

} // namespace

void Workers::Post(std::function<void()> job) {
    auto& pool = Slot<Pool>();
    std::unique_lock lock(pool.mutex);
    if (pool.isClosed) {
        lock.unlock();
        RunLogged(job);
        return;
    }
    // With 3 threads and 2 unfinished jobs a thread is free; with 3 unfinished a fourth is added.
    // Growing precedes queueing, so when not even a first thread can be made, Post throws and
    // leaves no job behind.
    if (pool.unfinished >= pool.threads.size() && pool.threads.size() < MaxThreads) {
        pool.Grow();
    }
    pool.jobs.push_back(std::move(job));
    ++pool.unfinished;
    pool.wake.notify_one();
}

std::stop_token Workers::ShutdownToken() {
    return Slot<Pool>().shutdown.get_token();
}

bool Workers::IsIdle() {
    auto& pool = Slot<Pool>();
    const std::lock_guard lock(pool.mutex);
    return pool.unfinished == 0;
}

void Workers::Shutdown() {
    auto& pool = Slot<Pool>();
    pool.shutdown.request_stop();
    {
        std::unique_lock lock(pool.mutex);
        pool.drained.wait(lock, [&pool] { return pool.unfinished == 0; });
        // Closing under the lock that saw the count at zero leaves no gap for a new job. From here
        // on Post no longer touches `threads`, so the joins need no lock.
        pool.isClosed = true;
    }
    pool.wake.notify_all();
    for (std::thread& thread : pool.threads) {
        thread.join();
    }
}

} // namespace Kivo
