#pragma once

#include <any>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "platform/engine/core/type_name.h"
#include "platform/engine/scene/type_registry.h"
#include "sdk/foundation/utilities/nullable.h"

// Lookups in what types have told the engine's registry about themselves (see TypeBuilder). Any thread, as
// long as no type is being registered.

namespace Kivo::AssemblyUtil {

/// The gameplay's assembly; null until it is loaded.
const Assembly* DefaultScriptAssembly();

/// Null when the gameplay has registered no type under that name. Throws std::logic_error while it is not
/// loaded.
const TypeInfo* GetDefaultAssemblyType(std::string_view typeName);

} // namespace Kivo::AssemblyUtil

namespace Kivo::Detail {

/// Throws std::logic_error for an absent pointer or handle.
template <class T>
auto& Dereference(T& object) {
    auto* address = AddressOf(object);
    if (!address) {
        ThrowAbsentObject();
    }
    return *address;
}

/// Every kind of text becomes a std::string.
template <class T>
std::any ToArgument(const T& value) {
    if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(value);
    } else {
        return value;
    }
}

/// Looks in the object's run-time type, or in `T` when that one is not registered.
template <class T, class... Args>
std::any AccessMember(const T& object, MemberKind kind, std::string_view name, const Args&... args) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    const TypeInfo* type = registry.FindType(typeid(T));
    const void* address = &object;
    if constexpr (std::is_polymorphic_v<T>) {
        if (const TypeInfo* runTimeType = registry.FindType(typeid(object))) {
            type = runTimeType;
            address = dynamic_cast<const void*>(&object);
        }
    }
    return type ? type->Access(const_cast<void*>(address), kind, name, {ToArgument(args)...}) : std::any();
}

/// `Subject` is a TypeInfo or a MemberInfo.
template <class Subject>
const std::any* FindAttribute(const Subject& subject, std::type_index attributeType, bool inherit) {
    for (const std::any& attribute : subject.attributes) {
        if (attributeType == attribute.type()) {
            return &attribute;
        }
    }
    const Subject* inherited = inherit ? subject.Inherited() : nullptr;
    return inherited ? FindAttribute(*inherited, attributeType, inherit) : nullptr;
}

} // namespace Kivo::Detail

namespace Kivo::ReflectionExtension {

/// Null when that assembly is not loaded.
const Assembly* GetAssemblyScript();
const Assembly* GetAssemblyScriptEditor();

/// These take an object, a pointer or a handle, and give an empty result when it has no such public member.
/// They throw std::invalid_argument unless the arguments have exactly the parameters' types; any kind of
/// text fits a std::string or a std::string_view.
template <class T, class... Args>
std::any InvokeByReflect(T&& obj, std::string_view methodName, const Args&... args) {
    auto& object = Detail::Dereference(obj);
    static_assert(!std::is_const_v<std::remove_reference_t<decltype(object)>>, "The method may change it");
    return Detail::AccessMember(object, MemberKind::Method, methodName, args...);
}

template <class T>
std::any GetFieldByReflect(const T& obj, std::string_view fieldName) {
    return Detail::AccessMember(Detail::Dereference(obj), MemberKind::Field, fieldName);
}

template <class T, class... Index>
std::any GetPropertyByReflect(const T& obj, std::string_view propertyName, const Index&... index) {
    return Detail::AccessMember(Detail::Dereference(obj), MemberKind::Property, propertyName, index...);
}

/// The subject is a TypeInfo or a MemberInfo. `inherit` adds the attributes of the type's bases, or of the
/// members that it overrides.
template <class Subject>
bool HasAttribute(const Subject& subject, std::type_index attributeType, bool inherit = false) {
    return Detail::FindAttribute(subject, attributeType, inherit) != nullptr;
}

/// Null when there is none.
template <class T, class Subject>
const T* GetFirstAttribute(const Subject& subject, bool inherit = false) {
    return std::any_cast<T>(Detail::FindAttribute(subject, typeid(T), inherit));
}

} // namespace Kivo::ReflectionExtension

namespace Kivo::TypeEx {

/// Empty unless it is a value type.
std::any DefaultForType(const TypeInfo& type);

} // namespace Kivo::TypeEx

namespace Kivo::OOPExtension {

template <class T>
bool ImplementsInterface(const TypeInfo& type) {
    return InterfaceType<T> && type.Implements(typeid(T));
}

/// Takes an object, a pointer or a handle. The object's type need not be registered.
template <class T, class Subject>
bool ImplementsInterface(const Subject& obj) {
    [[maybe_unused]] const auto& object = Detail::Dereference(obj);
    using Type = std::remove_cvref_t<decltype(object)>;
    if constexpr (std::same_as<Type, TypeInfo>) {
        return ImplementsInterface<T>(object);
    } else if constexpr (InterfaceType<T> && std::is_polymorphic_v<Type>) {
        return std::derived_from<Type, T> || dynamic_cast<const T*>(Detail::AddressOf(obj));
    } else {
        return false;
    }
}

} // namespace Kivo::OOPExtension

namespace Kivo::GenericUtil {

/// Without namespaces.
template <class T>
std::string GetTypeName() {
    return SimpleTypeName(typeid(T));
}

} // namespace Kivo::GenericUtil
