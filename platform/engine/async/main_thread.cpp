/*
 * Hands work from any thread to the main thread through one locked queue. Post appends to it, and
 * RunPosted empties it once per call.
 */
#include "platform/engine/async/main_thread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"

namespace Kivo {
namespace {

struct MainThreadState {
    // Taken on the thread that constructs the state, which is why App calls Claim from its
    // constructor.
    const std::thread::id id = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
};

} // namespace

void MainThread::Claim() {
    Slot<MainThreadState>();
}

bool MainThread::IsCurrent() {
    return Slot<MainThreadState>().id == std::this_thread::get_id();
}

void MainThread::Post(std::function<void()> action) {
    auto& state = Slot<MainThreadState>();
    const std::lock_guard lock(state.mutex);
    state.posted.push_back(std::move(action));
}

void MainThread::RunPosted() {
    auto& state = Slot<MainThreadState>();
    std::vector<std::function<void()>> actions;
    {
        const std::lock_guard lock(state.mutex);
        // The swap lets the actions run without the lock, so an action may itself call Post; what
        // it posts waits for the next call.
        actions.swap(state.posted);
    }
    for (const auto& action : actions) {
        RunLogged(action);
    }
}

} // namespace Kivo
