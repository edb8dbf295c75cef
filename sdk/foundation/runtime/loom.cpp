/*
 * Passes actions to the main thread through two queues, and to the worker pool through a counter
 * that limits how many run at once. Both entry points first call Initialize, which creates the
 * dispatcher component on the main thread. OnCreate publishes that component in the shared state,
 * OnFrame empties the queues while it is current, and StepDown withdraws it for good.
 */
#include "sdk/foundation/runtime/loom.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/async/main_thread.h"
#include "platform/engine/async/workers.h"
#include "platform/engine/core/app.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/scene/scene_object.h"

namespace Kivo {
namespace {

using Action = std::function<void()>;

struct DelayedQueueItem {
    /// The game time at which the action is due.
    Seconds time;
    Action action;
};

/// Apart from the component, so that other threads never touch a scene object.
class ActionQueues {
public:
    void Add(Action action) {
        const std::lock_guard lock(_actionsMutex);
        _actions.push_back(std::move(action));
    }

    void AddDelayed(DelayedQueueItem item) {
        const std::lock_guard lock(_delayedMutex);
        _delayed.push_back(std::move(item));
    }

    // Empties the queue in one step, so the actions run without the lock held. One that queues
    // another action can do so, and the new one waits for the next frame.
    std::vector<Action> TakeActions() {
        const std::lock_guard lock(_actionsMutex);
        return std::exchange(_actions, {});
    }

    // Moves the due items to the end, keeping the order in which they were queued, and cuts them
    // off. With now at 5 and times 6, 4, 7, 5, the items 6 and 7 stay, and 4 and 5 are returned.
    std::vector<DelayedQueueItem> TakeDue(Seconds now) {
        const auto isWaiting = [now](const DelayedQueueItem& item) { return item.time > now; };
        const std::lock_guard lock(_delayedMutex);
        const auto firstDue = std::stable_partition(_delayed.begin(), _delayed.end(), isWaiting);
        std::vector due(std::make_move_iterator(firstDue), std::make_move_iterator(_delayed.end()));
        _delayed.erase(firstDue, _delayed.end());
        return due;
    }

private:
    std::mutex _actionsMutex;
    std::vector<Action> _actions;
    std::mutex _delayedMutex;
    std::vector<DelayedQueueItem> _delayed;
};

struct State {
    std::atomic<std::int32_t> numThreads{0};
    std::atomic<Loom*> _current{nullptr};
    // Stays true after StepDown has cleared _current. The two together tell a dispatcher that is
    // gone from one that has not been created yet.
    std::atomic<bool> initialized{false};
    ActionQueues queues;
};

// A failed exchange reloads `running`, so the limit is tested again with the fresh count. If two
// threads both read 7, one raises it to 8 and the other then sees 8 and gets false.
bool TryAdmit(std::atomic<std::int32_t>& numThreads) {
    std::int32_t running = numThreads;
    while (running < Loom::maxThreads) {
        if (numThreads.compare_exchange_weak(running, running + 1)) {
            return true;
        }
    }
    return false;
}

} // namespace

Ref<Loom> Loom::Current() {
    Initialize();
    return App::Exists() ? Slot<State>()._current.load() : nullptr;
}

void Loom::Initialize() {
    if (!App::Exists() || Slot<State>().initialized) {
        return;
    }
    if (!MainThread::IsCurrent()) {
        // Scene objects are made on the main thread, so the call is repeated there. If several
        // threads post it, the check above stops the later runs once OnCreate has set the flag.
        MainThread::Post(Initialize);
        return;
    }
    const Ref<SceneObject> object = SceneObject::Create("Loom");
    object->AddComponent<Loom>();
    object->MarkPersistent();
}

void Loom::QueueOnMainThread(Action action, Seconds time) {
    Initialize();
    auto& state = Slot<State>();
    // Before the dispatcher exists `initialized` is still false, so the action is queued and waits
    // for the first OnFrame.
    if (state.initialized && !state._current) {
        Debug::LogWarning("Loom is disabled: the action is dropped");
    } else if (time == Seconds::zero()) {
        state.queues.Add(std::move(action));
    } else {
        // Stores the due time rather than the delay, so TakeDue only has to compare it with the
        // current game time.
        state.queues.AddDelayed({Clock::Time() + time, std::move(action)});
    }
}

void Loom::RunAsync(Action action) {
    Initialize();
    auto& numThreads = Slot<State>().numThreads;
    while (!TryAdmit(numThreads)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Workers::Post([&numThreads, action = std::move(action)] {
        try {
            action();
        } catch (...) {
            // Dropped, as RunAsync promises.
        }
        // Gives back the place taken by TryAdmit. Catching everything above ensures that an action
        // that throws gives it back too.
        --numThreads;
    });
}

void Loom::OnCreate() {
    auto& state = Slot<State>();
    state._current = this;
    state.initialized = true;
}

void Loom::OnFrame() {
    auto& state = Slot<State>();
    if (state._current != this) {
        return;
    }
    for (const Action& action : state.queues.TakeActions()) {
        RunLogged(action);
    }
    for (const DelayedQueueItem& item : state.queues.TakeDue(Clock::Time())) {
        RunLogged(item.action);
    }
}

void Loom::StepDown() {
    // Only the current dispatcher clears the pointer. A second call, as when OnDestroy follows
    // OnDisable, finds null and changes nothing.
    if (auto& current = Slot<State>()._current; current == this) {
        current = nullptr;
    }
}

} // namespace Kivo
