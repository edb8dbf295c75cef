#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/async/task.h"
#include "sdk/foundation/runtime/scene_singleton.h"

namespace Kivo {

/// Runs routines and delays for objects that are not components, across scene loads. Main thread.
/// An absent callback is skipped.
class FrameTaskHost final : public SceneSingleton<FrameTaskHost> {
public:
    static SceneSingletonAttribute Attribute();

    /// The routine runs to its first wait within the call.
    TaskHandle Begin(Task routine) { return StartTask(std::move(routine)); }
    void Stop(const TaskHandle& handle) { handle.Stop(); }

    /// These wait in scaled game time, and at least one frame.
    TaskHandle StartDelayed(const WaitForSeconds& delay, std::function<void()> callback);
    TaskHandle StartDelayed(Seconds seconds, std::function<void()> callback);

    /// With a count of 0 or less, the callback runs within the call.
    TaskHandle StartDelayedWithFrame(std::int32_t framesOfDelay, std::function<void()> callback);
};

} // namespace Kivo
