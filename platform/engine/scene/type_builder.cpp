/*
 * Holds the non-template helpers behind type descriptions: one resolves a path from JSON to an
 * object, the other checks call arguments before they are unpacked.
 */
#include "platform/engine/scene/type_builder.h"

#include <algorithm>
#include <stdexcept>

namespace Kivo {

Ref<SceneObject> Detail::FindBoundObject(const Component& component, const Json& json) {
    const std::string path = JsonText(json);
    Ref<SceneObject> object = component.Owner()->Find(path);
    if (!object) {
        throw JsonError("there is no object at \"" + path + "\"");
    }
    return object;
}

void Detail::CheckArguments(const CallArguments& arguments, std::initializer_list<std::type_index> types) {
    const auto fits = [](const std::any& argument, std::type_index type) { return type == argument.type(); };
    // A differing count fails too, and nothing is converted: an int does not pass for a float.
    if (!std::ranges::equal(arguments, types, fits)) {
        throw std::invalid_argument("The arguments do not match the member's parameters");
    }
}

} // namespace Kivo
