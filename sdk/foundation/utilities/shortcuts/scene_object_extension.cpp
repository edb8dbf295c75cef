/*
 * Tests an object's layer against a bit mask, destroys the object behind a component, and finds or
 * creates a component from a runtime type description.
 */
#include "sdk/foundation/utilities/shortcuts/scene_object_extension.h"

#include <stdexcept>

#include "platform/engine/scene/type_registry.h"

namespace Kivo {

bool LayerMaskUtility::IsInLayerMask(const Ref<SceneObject>& object, LayerMask mask) {
    // The shift is done before the &. For layer 3, mask 8 gives 8 >> 3 = 1, so true, and mask 4
    // gives 0. The layer must be below the bit width of the mask.
    return (mask.value >> object->Layer() & 1U) != 0;
}

bool LayerMaskExtension::ContainsSceneObject(LayerMask mask, const Ref<SceneObject>& object) {
    return LayerMaskUtility::IsInLayerMask(object, mask);
}

void SceneObjectExtension::DestroyGameObj(const Ref<Component>& component) {
    component->Owner()->Destroy();
}

void SceneObjectExtension::DestroyGameObjGracefully(const Ref<Component>& component) {
    if (component) {
        ObjectExtension::DestroySelfGracefully(component->Owner());
    }
}

Ref<Component> SceneObjectExtension::GetOrAddComponent(const Ref<SceneObject>& object, const TypeInfo& type) {
    for (const Ref<Component>& component : object->Components()) {
        // A type without an isInstance function matches nothing here and goes on to creation.
        if (type.isInstance && type.isInstance(*component)) {
            return component;
        }
    }
    if (!type.createComponent) {
        throw std::invalid_argument(type.name + " cannot be added as a component");
    }
    return object->AddComponent(type.createComponent());
}

} // namespace Kivo
