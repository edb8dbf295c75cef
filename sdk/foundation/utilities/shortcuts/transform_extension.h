#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "sdk/foundation/utilities/shortcuts/scene_target.h"
#include "sdk/foundation/utilities/shortcuts/transform_values.h"

namespace Kivo {

enum class StringComparison { Ordinal, OrdinalIgnoreCase };

} // namespace Kivo

/// A transform's place in the hierarchy. The transform of a scene object is that object itself.
namespace Kivo::TransformExtension {

/// An absent parent makes it a root. The local position, rotation and scale stay.
template <SceneTarget T, SceneTarget P>
Ref<T> Parent(Ref<T> target, const Ref<P>& parent) {
    ObjectOf(target).SetParent(parent ? &ObjectOf(parent) : nullptr);
    return target;
}

template <SceneTarget T>
Ref<T> AsRootTransform(Ref<T> target) {
    return Parent(target, Ref<SceneObject>());
}

template <SceneTarget T>
Ref<T> SiblingIndex(Ref<T> target, int index) {
    ObjectOf(target).SetSiblingIndex(index);
    return target;
}

template <SceneTarget T>
Ref<T> AsFirstSibling(Ref<T> target) {
    return SiblingIndex(target, 0);
}

template <SceneTarget T>
Ref<T> AsLastSibling(Ref<T> target) {
    ObjectOf(target).SetAsLastSibling();
    return target;
}

template <SceneTarget T>
Ref<T> DestroyChildren(Ref<T> target) {
    for (const Ref<SceneObject>& child : ObjectOf(target).Children()) {
        if (child) {
            child->Destroy();
        }
    }
    return target;
}

template <SceneTarget T>
Ref<T> DestroyAllChild(Ref<T> target) {
    return DestroyChildren(target);
}

/// These two throw std::logic_error when nothing is at the path.
template <SceneTarget T>
Ref<T> ShowChildTransByPath(Ref<T> target, std::string_view path) {
    ObjectOf(target).Find(path)->SetActive(true);
    return target;
}

template <SceneTarget T>
Ref<T> HideChildTransByPath(Ref<T> target, std::string_view path) {
    ObjectOf(target).Find(path)->SetActive(false);
    return target;
}

/// Takes the parent of `from` and its local position, rotation and scale.
void CopyDataFromTrans(const Ref<SceneObject>& transform, const Ref<SceneObject>& from);

/// The names from the root down, such as "Menu/Buttons/Play".
std::string GetPath(const Ref<SceneObject>& transform);

/// Runs the action on the transform and its descendants, parents first. It may destroy any of them.
void ActionRecursion(const Ref<SceneObject>& transform,
                     const std::function<void(const Ref<SceneObject>&)>& action);

// The searches go depth first, and their result is absent when nothing matches.

/// Names are separated by "." or "/".
Ref<SceneObject> FindByPath(const Ref<SceneObject>& transform, std::string_view path);

/// Follows the name or path from the transform, and failing that from each descendant.
Ref<SceneObject> SeekTrans(const Ref<SceneObject>& transform, std::string_view name);

/// These two may find the transform itself. The one with a predicate logs its hit.
Ref<SceneObject> FindChildRecursion(const Ref<SceneObject>& transform, std::string_view name,
                                    StringComparison comparison = StringComparison::Ordinal);
Ref<SceneObject> FindChildRecursion(const Ref<SceneObject>& transform,
                                    const std::function<bool(const Ref<SceneObject>&)>& predicate);

} // namespace Kivo::TransformExtension
