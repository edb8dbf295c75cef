/*
 * Turns a delay, in time or in frames, and a callback into a coroutine that Begin starts, and
 * returns the handle that can stop it. The callback is a by-value parameter of the coroutine, so
 * it lives in the coroutine's own state across the waits.
 */
#include "sdk/foundation/runtime/frame_task_host.h"

#include <utility>

namespace Kivo {
namespace {

Task CallAfterDelay(WaitForSeconds delay, std::function<void()> callback) {
    co_await delay;
    if (callback) {
        callback();
    }
}

Task CallAfterFrames(std::int32_t frames, std::function<void()> callback) {
    // A count of 2 waits for two frames and then calls back; 0 or -1 skips the loop and so never
    // suspends.
    for (; frames >= 1; --frames) {
        co_await NextFrame();
    }
    if (callback) {
        callback();
    }
}

} // namespace

SceneSingletonAttribute FrameTaskHost::Attribute() {
    return SceneSingletonAttribute(ESceneSingletonType::CreateOnNewSceneObject,
                                   /*destroyInstanceOnSceneLoad=*/false);
}

TaskHandle FrameTaskHost::StartDelayed(const WaitForSeconds& delay, std::function<void()> callback) {
    return Begin(CallAfterDelay(delay, std::move(callback)));
}

TaskHandle FrameTaskHost::StartDelayed(Seconds seconds, std::function<void()> callback) {
    return StartDelayed(WaitForSeconds(seconds), std::move(callback));
}

TaskHandle FrameTaskHost::StartDelayedWithFrame(std::int32_t framesOfDelay, std::function<void()> callback) {
    return Begin(CallAfterFrames(framesOfDelay, std::move(callback)));
}

} // namespace Kivo
