#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "sdk/facade/updaters/updater.h"

namespace Kivo {

/// The updater that runs, on the main thread, what other threads hand to it.
class ThreadHandler final : public IUpdater {
public:
    UpdaterState State() const override { return _state; }
    void Start() override { _state = UpdaterState::Running; }
    /// Runs actions, oldest first, until none is left. After an exception the rest stay queued.
    void OnUpdate() override;

    /// Any thread. An absent action is ignored.
    void AddAction(std::function<void()> action);
    /// Drops the queued actions, also those that a running drain has not reached yet. Any thread.
    void Clear();

private:
    /// Absent when the queue is empty.
    std::function<void()> TakeOldest();

    UpdaterState _state = UpdaterState::Prepare;
    std::mutex _mutex;
    std::deque<std::function<void()>> _actions;
};

} // namespace Kivo
