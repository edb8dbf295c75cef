#pragma once

#include <concepts>
#include <string_view>

#include "platform/engine/scene/layers.h"
#include "sdk/foundation/utilities/shortcuts/object_extension.h"

namespace Kivo {
struct TypeInfo;
}

namespace Kivo::LayerMaskUtility {

bool IsInLayerMask(const Ref<SceneObject>& object, LayerMask mask);

} // namespace Kivo::LayerMaskUtility

namespace Kivo::LayerMaskExtension {

bool ContainsSceneObject(LayerMask mask, const Ref<SceneObject>& object);

} // namespace Kivo::LayerMaskExtension

/// Given a component, these act on its scene object.
namespace Kivo::SceneObjectExtension {

template <SceneTarget T>
Ref<T> Show(Ref<T> target) {
    ObjectOf(target).SetActive(true);
    return target;
}

template <SceneTarget T>
Ref<T> Hide(Ref<T> target) {
    ObjectOf(target).SetActive(false);
    return target;
}

void DestroyGameObj(const Ref<Component>& component);
void DestroyGameObjGracefully(const Ref<Component>& component);

template <std::derived_from<Component> T>
Ref<T> DestroyGameObjAfterDelay(Ref<T> component, Seconds delay) {
    ObjectExtension::DestroySelfAfterDelay(component->Owner(), delay);
    return component;
}

template <std::derived_from<Component> T>
Ref<T> DestroyGameObjAfterDelayGracefully(Ref<T> component, Seconds delay) {
    return component ? DestroyGameObjAfterDelay(component, delay) : component;
}

/// These throw for a number or a name that is no layer.
template <SceneTarget T>
Ref<T> Layer(Ref<T> target, int layer) {
    ObjectOf(target).SetLayer(layer);
    return target;
}

template <SceneTarget T>
Ref<T> Layer(Ref<T> target, std::string_view layerName) {
    return Layer(target, Layers::NameToLayer(layerName));
}

template <SceneTarget T>
bool IsInLayerMask(const Ref<T>& target, LayerMask mask) {
    return LayerMaskUtility::IsInLayerMask(&ObjectOf(target), mask);
}

template <std::derived_from<Component> C, SceneTarget T>
Ref<C> GetOrAddComponent(const Ref<T>& target) {
    SceneObject& object = ObjectOf(target);
    const Ref<C> existing = object.GetComponent<C>();
    return existing ? existing : object.AddComponent<C>();
}

/// Throws std::invalid_argument when the object has none and the type is no component that can be made.
Ref<Component> GetOrAddComponent(const Ref<SceneObject>& object, const TypeInfo& type);

} // namespace Kivo::SceneObjectExtension
