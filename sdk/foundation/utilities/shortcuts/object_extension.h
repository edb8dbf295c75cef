#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <utility>

#include "sdk/foundation/utilities/shortcuts/scene_target.h"

namespace Kivo::Detail {

using Placement = std::function<void(SceneObject&)>;

/// `place` sees the copy before its components get their create call. The copy of a component is its
/// counterpart on a copy of its object.
Ref<SceneObject> Clone(const Ref<SceneObject>& original, const Ref<SceneObject>& parent,
                       const Placement& place);
Ref<Component> Clone(const Ref<Component>& original, const Ref<SceneObject>& parent, const Placement& place);

} // namespace Kivo::Detail

/// These work on scene objects and components alike.
namespace Kivo::ObjectExtension {

/// The copy keeps the original's local transform or, with `worldPositionStays`, its place in the world.
template <SceneTarget T>
Ref<T> InstantiateWithParent(const Ref<T>& obj, const Ref<SceneObject>& parent,
                             bool worldPositionStays = false) {
    const auto place = [&original = ObjectOf(obj), worldPositionStays](SceneObject& copy) {
        if (worldPositionStays) {
            copy.SetPosition(original.Position());
            copy.SetRotation(original.Rotation());
            copy.SetLossyScale(original.LossyScale());
        }
    };
    return Detail::Clone(obj, parent, place).template As<T>();
}

template <SceneTarget T>
Ref<T> Instantiate(const Ref<T>& obj) {
    return InstantiateWithParent(obj, nullptr);
}

/// The position and the rotation are in the world's space.
template <SceneTarget T>
Ref<T> Instantiate(const Ref<T>& obj, const Vector3& position, const Quaternion& rotation,
                   const Ref<SceneObject>& parent = {}) {
    const auto place = [&](SceneObject& copy) {
        copy.SetPosition(position);
        copy.SetRotation(rotation);
    };
    return Detail::Clone(obj, parent, place).template As<T>();
}

/// A component goes by the name of its object.
template <SceneTarget T>
Ref<T> Name(Ref<T> obj, std::string name) {
    ObjectOf(obj).SetName(std::move(name));
    return obj;
}

/// Destroying a component leaves its object.
template <SceneTarget T>
void DestroySelf(const Ref<T>& obj) {
    obj->Destroy();
}

template <SceneTarget T>
Ref<T> DestroySelfGracefully(Ref<T> obj) {
    if (obj) {
        DestroySelf(obj);
    }
    return obj;
}

/// The delay is in scaled game time.
template <SceneTarget T>
Ref<T> DestroySelfAfterDelay(Ref<T> obj, Seconds delay) {
    obj->DestroyAfter(delay);
    return obj;
}

template <SceneTarget T>
Ref<T> DestroySelfAfterDelayGracefully(Ref<T> obj, Seconds delay) {
    return obj ? DestroySelfAfterDelay(obj, delay) : obj;
}

template <SceneTarget T, std::invocable<const Ref<T>&> Action>
Ref<T> ApplySelfTo(Ref<T> obj, Action action) {
    action(std::as_const(obj));
    return obj;
}

/// Keeps the whole hierarchy that the object is in.
template <SceneTarget T>
Ref<T> DontDestroyOnLoad(Ref<T> obj) {
    ObjectOf(obj).MarkPersistent();
    return obj;
}

/// Absent when the object is absent or no `T`.
template <class T>
Ref<T> As(const Ref<Object>& obj) {
    return obj.As<T>();
}

} // namespace Kivo::ObjectExtension
