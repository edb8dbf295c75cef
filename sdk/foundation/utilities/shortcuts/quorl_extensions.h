#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "platform/engine/scene/component.h"
#include "sdk/foundation/utilities/delegate_extension.h"

/// Callbacks after a delay. An absent callback is skipped. Main thread.
namespace Kivo::QuorlExtensions {

template <std::derived_from<Wait> WaitObject>
Task DelayedFire(WaitObject wait, std::function<void()> callback) {
    co_await wait;
    DelegateExtension::InvokeGracefully(callback);
}

/// Waits in scaled game time.
Task DelayedFire(Seconds seconds, std::function<void()> callback);

/// With 0 or fewer frames, the callback runs as soon as the task is started.
Task DelayedFire(int frames, std::function<void()> callback);

/// A bare 0.5 would otherwise count as 0 frames; write `Seconds(0.5)`.
template <std::floating_point Number>
Task DelayedFire(Number seconds, std::function<void()> callback) = delete;

/// Starts the DelayedFire for that kind of delay. It stops with the component.
template <class Delay>
TaskHandle StartDelayed(const Ref<Component>& component, Delay delay, std::function<void()> callback) {
    return component->StartTask(DelayedFire(std::move(delay), std::move(callback)));
}

bool IsNullOrEmpty(NullableText s);

} // namespace Kivo::QuorlExtensions
