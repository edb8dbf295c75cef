#pragma once

#include <concepts>

#include "platform/engine/scene/scene_object.h"

// The shortcuts in this folder are for the main thread. They take their target first and, unless they answer
// a question, return it for chaining. An absent target throws std::logic_error, except where the name ends in
// "Gracefully".

namespace Kivo {

/// A scene object, or a component that stands for its object.
template <class T>
concept SceneTarget = std::same_as<T, SceneObject> || std::derived_from<T, Component>;

template <SceneTarget T>
SceneObject& ObjectOf(const Ref<T>& target) {
    if constexpr (std::same_as<T, SceneObject>) {
        return *target;
    } else {
        return *target->Owner();
    }
}

} // namespace Kivo
