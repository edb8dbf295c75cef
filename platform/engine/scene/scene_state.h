#pragma once

#include <memory>
#include <vector>

#include "platform/engine/scene/scene_object.h"

namespace Kivo::Detail {

/// What the scene owns. Destroyed objects and components stay here until the end of the frame.
struct SceneState {
    std::vector<std::shared_ptr<SceneObject>> roots;
    std::vector<std::shared_ptr<SceneObject>> destroyedObjects;
    /// Oldest first. Callbacks append to it, so it is walked by index.
    std::vector<std::shared_ptr<Component>> components;
    bool hasDestroyedComponents = false;
};

/// Handles to the live ones among the owned objects.
template <class T>
std::vector<Ref<T>> LiveHandles(const std::vector<std::shared_ptr<T>>& owned) {
    std::vector<Ref<T>> handles;
    handles.reserve(owned.size());
    for (const auto& object : owned) {
        if (!object->IsDestroyed()) {
            handles.emplace_back(object.get());
        }
    }
    return handles;
}

/// The object must own the task, so that the task ends when the object is destroyed sooner.
template <class T>
Task DestroyAfter(T* object, Seconds delay) {
    co_await WaitForSeconds(delay);
    object->Destroy();
}

} // namespace Kivo::Detail
