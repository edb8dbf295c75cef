/*
 * Copies scene objects and, for a copied component, finds its twin on the new object.
 */
#include "sdk/foundation/utilities/shortcuts/object_extension.h"

#include <vector>

#include "platform/engine/scene/scene.h"
#include "sdk/foundation/utilities/list_util.h"

namespace Kivo {
namespace {

// Matches the exact dynamic type, so a subclass is counted apart from its base.
std::vector<Ref<Component>> ComponentsOfType(const SceneObject& object, const std::type_info& type) {
    return ListUtil::FilterList(object.Components(), [&type](const Ref<Component>& handle) {
        const Component& component = *handle;
        return typeid(component) == type;
    });
}

} // namespace

Ref<SceneObject> Detail::Clone(const Ref<SceneObject>& original, const Ref<SceneObject>& parent,
                               const Placement& place) {
    return Scene::Clone(original, parent, place);
}

Ref<Component> Detail::Clone(const Ref<Component>& original, const Ref<SceneObject>& parent,
                             const Placement& place) {
    // Counted within its type, because a clone leaves out the components of types that are not registered.
    const Component& component = *original;
    // With components A, B, A, the last one has index 1 among the As, and that still holds on a
    // copy that lacks B.
    const int index = ListUtil::Find(ComponentsOfType(*component.Owner(), typeid(component)),
                                     [&original](const Ref<Component>& other) { return other == original; });
    // Filled by the callback while Scene::Clone runs, after the placement has been applied to the
    // copy.
    Ref<Component> counterpart;
    Scene::Clone(component.Owner(), parent, [&](SceneObject& copy) {
        place(copy);
        counterpart = ListUtil::GetElement(ComponentsOfType(copy, typeid(component)), index);
    });
    return counterpart;
}

} // namespace Kivo
