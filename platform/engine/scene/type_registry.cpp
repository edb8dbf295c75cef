#include "platform/engine/scene/type_registry.h"

#include <algorithm>

#include "platform/engine/core/slot.h"
#include "platform/engine/ui/widgets.h"

namespace Kivo {
namespace {

template <class List, class Key, class Projection>
auto* FindIn(List& list, const Key& key, Projection projection) {
    const auto match = std::ranges::find(list, key, projection);
    return match == list.end() ? nullptr : &*match;
}

template <class Key, class Projection>
const TypeInfo* FindTypeIn(const std::list<Assembly>& assemblies, const Key& key, Projection projection) {
    for (const Assembly& assembly : assemblies) {
        if (const TypeInfo* type = FindIn(assembly.Types(), key, projection)) {
            return type;
        }
    }
    return nullptr;
}

} // namespace

Ref<SceneObject> Detail::FindBoundObject(const Component& component, const Json& json) {
    const std::string path = JsonText(json);
    Ref<SceneObject> object = component.Owner()->Find(path);
    if (!object) {
        throw JsonError("there is no object at \"" + path + "\"");
    }
    return object;
}

const TypeInfo* Assembly::FindType(std::string_view name) const {
    return FindIn(_types, name, &TypeInfo::name);
}

TypeRegistry& TypeRegistry::Instance() {
    return Slot<TypeRegistry>();
}

TypeRegistry::TypeRegistry() {
    RegisterWidgetTypes(GetOrAddAssembly("Kivo.Engine"));
}

Assembly& TypeRegistry::GetOrAddAssembly(std::string_view name) {
    Assembly* assembly = FindIn(_assemblies, name, &Assembly::Name);
    return assembly ? *assembly : _assemblies.emplace_back(std::string(name));
}

const Assembly* TypeRegistry::FindAssembly(std::string_view name) const {
    return FindIn(_assemblies, name, &Assembly::Name);
}

const TypeInfo* TypeRegistry::FindType(std::string_view name) const {
    return FindTypeIn(_assemblies, name, &TypeInfo::name);
}

const TypeInfo* TypeRegistry::FindType(std::type_index id) const {
    return FindTypeIn(_assemblies, id, &TypeInfo::id);
}

} // namespace Kivo
