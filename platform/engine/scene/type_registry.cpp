/*
 * Keeps the described types, grouped in assemblies, and finds them by name or type id. Searches
 * are linear and the first match wins, so of two assemblies with the same type name the one added
 * earlier is used. Both levels are std::list, whose elements stay in place as it grows, so
 * pointers and references handed out remain valid when more is registered.
 */
#include "platform/engine/scene/type_registry.h"

#include <algorithm>

#include "platform/engine/core/slot.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/scene/animator.h"
#include "platform/engine/ui/widgets.h"

namespace Kivo {
namespace {

template <class List, class Key, class Projection>
auto* FindIn(List& list, const Key& key, Projection projection) {
    const auto match = std::ranges::find(list, key, projection);
    // Points at the element in the list itself, not at a copy, and is null when nothing matches.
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

const TypeInfo* Assembly::FindType(std::string_view name) const {
    return FindIn(_types, name, &TypeInfo::name);
}

TypeRegistry& TypeRegistry::Instance() {
    return Slot<TypeRegistry>();
}

TypeRegistry::TypeRegistry() {
    // The engine's assembly is added first, so its types take precedence over later ones of the
    // same name.
    Assembly& engine = GetOrAddAssembly("Kivo.Engine");
    RegisterWidgetTypes(engine);
    engine.Add<Animator>("Animator");
    engine.Add<Camera>("Camera");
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
    // A type registered under several names is found by its earliest entry.
    return FindTypeIn(_assemblies, id, &TypeInfo::id);
}

} // namespace Kivo
