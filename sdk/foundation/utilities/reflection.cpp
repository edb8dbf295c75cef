/*
 * Finds the gameplay and editor assemblies by name in the engine's type registry, and types and
 * default values through them. Each call looks the assembly up anew, so no pointer is kept here.
 */
#include "sdk/foundation/utilities/reflection.h"

#include <stdexcept>

namespace Kivo {
namespace {

constexpr std::string_view GameplayAssemblyName = "Gameplay";
constexpr std::string_view EditorAssemblyName = "Gameplay.Editor";

} // namespace

const Assembly* AssemblyUtil::DefaultScriptAssembly() {
    return TypeRegistry::Instance().FindAssembly(GameplayAssemblyName);
}

const TypeInfo* AssemblyUtil::GetDefaultAssemblyType(std::string_view typeName) {
    const Assembly* assembly = DefaultScriptAssembly();
    // Throwing here keeps an assembly that is not loaded apart from an unknown type, which gives
    // null.
    if (!assembly) {
        throw std::logic_error("The gameplay assembly is not loaded");
    }
    return assembly->FindType(typeName);
}

const Assembly* ReflectionExtension::GetAssemblyScript() {
    return AssemblyUtil::DefaultScriptAssembly();
}

const Assembly* ReflectionExtension::GetAssemblyScriptEditor() {
    return TypeRegistry::Instance().FindAssembly(EditorAssemblyName);
}

std::any TypeEx::DefaultForType(const TypeInfo& type) {
    // A type without a creator yields an empty result.
    return type.createValue ? type.createValue() : std::any();
}

} // namespace Kivo
