#pragma once

#include <concepts>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/data/json.h"
#include "platform/engine/graphics/vectors.h"
#include "platform/engine/scene/scene_object.h"

namespace Kivo {

class Assembly;

/// Leads from an object of a hierarchy that is being cloned to its copy, and from any other to itself.
using CloneMap = std::function<Object*(Object*)>;

/// A field of a component that scenes and templates can set.
struct FieldInfo {
    std::string name;
    /// Throws JsonError when the value does not fit.
    std::function<void(Component&, const Json&)> bind;
    std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
};

struct TypeInfo {
    std::string name;
    std::type_index id;
    const Assembly* assembly;
    /// Absent for a type that is not a component.
    std::function<std::shared_ptr<Component>()> createComponent;
    std::vector<FieldInfo> fields;
};

namespace Detail {

/// The object at the path that `json` holds. Throws JsonError when there is none.
Ref<SceneObject> FindBoundObject(const Component& component, const Json& json);

template <class V>
void BindField(const Component&, const Json& json, V& value) {
    ReadJson(json, value);
}

template <class V>
void BindField(const Component& component, const Json& json, Ref<V>& value) {
    if constexpr (std::same_as<V, SceneObject>) {
        value = FindBoundObject(component, json);
    } else if (value = FindBoundObject(component, json)->template GetComponent<V>(); !value) {
        throw JsonError("the object has no component of the field's type");
    }
}

template <class V>
V CopyField(const V& value, const CloneMap&) {
    return value;
}

template <class V>
Ref<V> CopyField(const Ref<V>& value, const CloneMap& copies) {
    return static_cast<V*>(copies(value.Get()));
}

} // namespace Detail

/// Collects what a type says of itself. A type with bound fields has a public
///
///     static void Describe(TypeBuilder<Menu>& type) { type.Field("_title", &Menu::_title); }
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    /// The field is a `Ref`, or of any type that ReadJson reads.
    template <class V, class Owner>
    TypeBuilder& Field(std::string name, V Owner::*member) {
        _info.fields.push_back({
            std::move(name),
            [member](Component& target, const Json& json) {
                Detail::BindField(target, json, static_cast<T&>(target).*member);
            },
            [member](const Component& from, Component& to, const CloneMap& copies) {
                static_cast<T&>(to).*member = Detail::CopyField(static_cast<const T&>(from).*member, copies);
            },
        });
        return *this;
    }

    /// Takes over what a base class describes.
    template <class B>
    requires std::derived_from<T, B> TypeBuilder& Base() {
        TypeBuilder<B> base(_info);
        B::Describe(base);
        return *this;
    }

private:
    TypeInfo& _info;
};

/// The types of one library, precompiled or loaded at run time.
class Assembly {
public:
    explicit Assembly(std::string name) : _name(std::move(name)) {}
    Assembly(const Assembly&) = delete;
    Assembly& operator=(const Assembly&) = delete;

    const std::string& Name() const { return _name; }

    /// Registers a type under the name that scenes use for it. A name that the assembly has is left alone.
    template <class T>
    void Add(std::string name) {
        if (FindType(name)) {
            return;
        }
        TypeInfo& info = _types.emplace_back(TypeInfo{std::move(name), typeid(T), this});
        if constexpr (std::derived_from<T, Component> && std::default_initializable<T>) {
            info.createComponent = [] { return std::make_shared<T>(); };
        }
        if constexpr (requires(TypeBuilder<T> & builder) { T::Describe(builder); }) {
            TypeBuilder<T> builder(info);
            T::Describe(builder);
        }
    }

    const TypeInfo* FindType(std::string_view name) const;
    const std::list<TypeInfo>& Types() const { return _types; }

private:
    std::string _name;
    std::list<TypeInfo> _types;
};

/// The app's types by name. It starts with the assembly "Kivo.Engine", which holds the widgets; each other
/// library has a function that adds its own. Register on the main thread.
class TypeRegistry {
public:
    static TypeRegistry& Instance();
    TypeRegistry();

    /// The assembly of that name, new if there is none yet.
    Assembly& GetOrAddAssembly(std::string_view name);
    const Assembly* FindAssembly(std::string_view name) const;
    const std::list<Assembly>& Assemblies() const { return _assemblies; }

    /// The first match, in the order in which the assemblies were added.
    const TypeInfo* FindType(std::string_view name) const;
    const TypeInfo* FindType(std::type_index id) const;

private:
    std::list<Assembly> _assemblies;
};

} // namespace Kivo
