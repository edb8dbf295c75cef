#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "sdk/foundation/utilities/nullable.h"

/// Calls of callbacks that may be absent.
namespace Kivo::DelegateExtension {

template <class Func>
concept Producer = Nullable<Func> && !std::is_void_v<std::invoke_result_t<const Func&>>;

/// The function's result, or the default.
template <Producer Func>
std::invoke_result_t<const Func&> InvokeGracefully(const Func& func) {
    return func ? func() : std::invoke_result_t<const Func&>{};
}

/// Calls any other callback, dropping a result. Returns whether it ran.
template <Nullable Delegate, class... Args>
requires(sizeof...(Args) > 0 || !Producer<Delegate>) bool InvokeGracefully(const Delegate& delegate,
                                                                           Args&&... args) {
    if (!delegate) {
        return false;
    }
    std::invoke(delegate, std::forward<Args>(args)...);
    return true;
}

} // namespace Kivo::DelegateExtension

/// Conditions and absence tests that read well in a chain.
namespace Kivo::ScriptObjectExtension {

/// With a condition, its answer for the object. With another object, whether the two are the same one; a
/// pointer or handle stands for what it leads to.
template <class T, class Other>
bool Is(const T& obj, const Other& other) {
    if constexpr (std::predicate<const Other&, const T&>) {
        return std::invoke(other, obj);
    } else {
        return Detail::AddressOf(obj) == Detail::AddressOf(other);
    }
}

/// An action without arguments runs when the condition holds; one that takes the condition always runs.
template <class Action>
bool Do(bool condition, Action action) {
    if constexpr (std::invocable<Action&, bool>) {
        action(condition);
    } else if (condition) {
        action();
    }
    return condition;
}

template <Nullable T>
bool IsNull(const T& obj) {
    return !obj;
}

template <Nullable T>
bool IsNotNull(const T& obj) {
    return !IsNull(obj);
}

template <Nullable T, std::invocable<const T&> Action>
void DoIfNotNull(const T& obj, Action action) {
    if (obj) {
        action(obj);
    }
}

} // namespace Kivo::ScriptObjectExtension
