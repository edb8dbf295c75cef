#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/engine/core/type_name.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/type_info.h"

namespace Kivo {

/// An abstract class that is no part of the scene.
template <class T>
concept InterfaceType = std::is_abstract_v<T> && !std::derived_from<T, Object>;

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

/// Throws std::invalid_argument unless the arguments have exactly these types.
void CheckArguments(const CallArguments& arguments, std::initializer_list<std::type_index> types);

/// What a call holds for a parameter. Text travels as a std::string, also to a std::string_view.
template <class Parameter, class Plain = std::remove_cvref_t<Parameter>>
using Argument = std::conditional_t<std::same_as<Plain, std::string_view>, std::string, Plain>;

template <class T, class Result, class... Parameters, class Member, std::size_t... Index>
std::any CallWith(T& object, Member member, const CallArguments& arguments, std::index_sequence<Index...>) {
    CheckArguments(arguments, {typeid(Argument<Parameters>)...});
    if constexpr (std::is_void_v<Result>) {
        (object.*member)(std::any_cast<Argument<Parameters>>(arguments[Index])...);
        return {};
    } else {
        return (object.*member)(std::any_cast<Argument<Parameters>>(arguments[Index])...);
    }
}

} // namespace Detail

/// Collects what a type says of itself, for scenes and for reflection. Such a type has a public
///
///     static void Describe(TypeBuilder<Menu>& type) {
///         type.Base<Page>().Implements<IClosable>().Attribute(Saved{"menu"});
///         type.Field("_title", &Menu::_title).Method("Open", &Menu::Open, Cheat{});
///     }
///
/// An attribute is any value that can be copied. Those of a member follow it in its call. A type that
/// only inherits a Describe takes over what that base describes.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    /// Runs the type's own or inherited Describe, when it has one.
    void Collect() {
        if constexpr (requires { Run(&T::Describe); }) {
            Run(&T::Describe);
        }
    }

    /// Scenes can set a component's field and clones copy it, so it is a `Ref` or of a type that ReadJson
    /// reads. A name that begins with "_" is private, and reflection does not find it.
    template <class V, class Owner, class... Attributes>
    TypeBuilder& Field(std::string name, V Owner::*member, Attributes... attributes) {
        if constexpr (std::derived_from<T, Component>) {
            AddBinding(name, member);
        }
        if (name.starts_with('_')) {
            return *this;
        }
        const auto read = [member](void* object, const CallArguments&) -> std::any {
            return static_cast<T*>(object)->*member;
        };
        _info.members.push_back(
            {MemberKind::Field, std::move(name), &_info, read, {std::move(attributes)...}});
        return *this;
    }

    /// The getter's parameters are the property's indexes.
    template <class Result, class Owner, class... Parameters, class... Attributes>
    TypeBuilder& Property(std::string name, Result (Owner::*getter)(Parameters...) const,
                          Attributes... attributes) {
        return AddCall<Result, Parameters...>(MemberKind::Property, std::move(name), getter,
                                              {std::move(attributes)...});
    }

    template <class Result, class Owner, class... Parameters, class... Attributes>
    TypeBuilder& Method(std::string name, Result (Owner::*method)(Parameters...), Attributes... attributes) {
        return AddCall<Result, Parameters...>(MemberKind::Method, std::move(name), method,
                                              {std::move(attributes)...});
    }

    template <class Result, class Owner, class... Parameters, class... Attributes>
    TypeBuilder& Method(std::string name, Result (Owner::*method)(Parameters...) const,
                        Attributes... attributes) {
        return AddCall<Result, Parameters...>(MemberKind::Method, std::move(name), method,
                                              {std::move(attributes)...});
    }

    template <InterfaceType I>
    TypeBuilder& Implements() {
        static_assert(std::derived_from<T, I>);
        _info.interfaces.emplace_back(typeid(I));
        return *this;
    }

    template <class A>
    TypeBuilder& Attribute(A attribute) {
        _info.attributes.emplace_back(std::move(attribute));
        return *this;
    }

    /// Takes over what the base class describes. A type names one base.
    template <class B>
    requires std::derived_from<T, B> TypeBuilder& Base() {
        auto base =
            std::make_shared<TypeInfo>(TypeInfo{SimpleTypeName(typeid(B)), typeid(B), _info.assembly});
        TypeBuilder<B>(*base).Collect();
        _info.fields.insert(_info.fields.end(), base->fields.begin(), base->fields.end());
        _info.base = std::move(base);
        _info.castToBase = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
        return *this;
    }

private:
    template <class Described>
    void Run(void (*describe)(TypeBuilder<Described>&)) {
        if constexpr (std::same_as<Described, T>) {
            describe(*this);
        } else {
            Base<Described>();
        }
    }

    template <class Member>
    void AddBinding(const std::string& name, Member member) {
        _info.fields.push_back({
            name,
            [member](Component& target, const Json& json) {
                Detail::BindField(target, json, static_cast<T&>(target).*member);
            },
            [member](const Component& from, Component& to, const CloneMap& copies) {
                static_cast<T&>(to).*member = Detail::CopyField(static_cast<const T&>(from).*member, copies);
            },
        });
    }

    template <class Result, class... Parameters, class Member>
    TypeBuilder& AddCall(MemberKind kind, std::string name, Member member, std::vector<std::any> attributes) {
        const auto call = [member](void* object, const CallArguments& arguments) {
            return Detail::CallWith<T, Result, Parameters...>(*static_cast<T*>(object), member, arguments,
                                                              std::index_sequence_for<Parameters...>());
        };
        _info.members.push_back({kind, std::move(name), &_info, call, std::move(attributes)});
        return *this;
    }

    TypeInfo& _info;
};

} // namespace Kivo
