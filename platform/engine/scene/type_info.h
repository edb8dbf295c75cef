#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/data/json.h"

namespace Kivo {

class Assembly;
class Component;
class Object;
struct TypeInfo;

/// Leads from an object of a hierarchy that is being cloned to its copy, and from any other to itself.
using CloneMap = std::function<Object*(Object*)>;

/// A field of a component that scenes and templates can set.
struct FieldInfo {
    std::string name;
    /// Throws JsonError when the value does not fit.
    std::function<void(Component&, const Json&)> bind;
    std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
};

using CallArguments = std::vector<std::any>;

enum class MemberKind { Field, Property, Method };

/// A public member that can be reached by name.
struct MemberInfo {
    MemberKind kind;
    std::string name;
    const TypeInfo* declaringType;
    /// Reads or calls it on an object of the declaring type; the result is empty when there is none.
    /// Throws std::invalid_argument unless the arguments have exactly the parameters' types.
    std::function<std::any(void* object, const CallArguments& arguments)> access;
    std::vector<std::any> attributes;

    /// The base's property or method that this one overrides, or null.
    const MemberInfo* Inherited() const;
};

struct TypeInfo {
    std::string name;
    std::type_index id;
    const Assembly* assembly;
    /// Absent unless it is a component that can be made without arguments.
    std::function<std::shared_ptr<Component>()> createComponent;
    /// Whether the component is of this type or one derived from it. Null for a type that is not a component.
    bool (*isInstance)(const Component&) = nullptr;
    /// Null unless it is a value type: one that can be copied and has no virtual functions.
    std::any (*createValue)() = nullptr;

    /// With those of the base.
    std::vector<FieldInfo> fields;

    /// These three are the type's own.
    std::vector<MemberInfo> members;
    std::vector<std::type_index> interfaces;
    std::vector<std::any> attributes;

    std::shared_ptr<const TypeInfo> base;
    void* (*castToBase)(void* object) = nullptr;

    const TypeInfo* Inherited() const { return base.get(); }

    /// These look through the bases too, nearest first.
    const MemberInfo* FindMember(MemberKind kind, std::string_view memberName) const;
    bool Implements(std::type_index interface) const;

    /// Reads or calls a member of an object of this type. Empty when there is no such member.
    std::any Access(void* object, MemberKind kind, std::string_view memberName,
                    const CallArguments& arguments) const;
};

} // namespace Kivo
