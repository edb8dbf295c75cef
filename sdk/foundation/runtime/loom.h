#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/core/clock.h"
#include "platform/engine/scene/component.h"

namespace Kivo {

/// Moves the game's work between the main thread and the thread pool. The dispatcher is created on first
/// use, and is not created again once its component has been disabled or destroyed.
class Loom final : public Component {
public:
    static constexpr std::int32_t maxThreads = 8;

    /// Main thread.
    static void StartUp() { Initialize(); }
    static Ref<Loom> Current();

    /// Runs the action in the dispatcher's next frame step, or in the first one that is `time` of game time
    /// later. An exception from it is logged, and the other actions still run. Without a dispatcher the
    /// action is dropped with a warning. Any thread.
    static void QueueOnMainThread(std::function<void()> action, Seconds time = Seconds::zero());

    /// Runs the action on the thread pool, and drops an exception from it. Blocks the caller, the main thread
    /// too, while maxThreads actions are running. Any thread.
    static void RunAsync(std::function<void()> action);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { StepDown(); }
    void OnDestroy() override { StepDown(); }

private:
    static void Initialize();
    void StepDown();
};

} // namespace Kivo
