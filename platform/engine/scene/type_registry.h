#pragma once

#include <concepts>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/engine/scene/type_builder.h"

namespace Kivo {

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
        if constexpr (std::derived_from<T, Component>) {
            info.isInstance = [](const Component& other) {
                return dynamic_cast<const T*>(&other) != nullptr;
            };
        } else if constexpr (std::semiregular<T> && !std::is_polymorphic_v<T>) {
            info.createValue = [] { return std::any(T()); };
        }
        TypeBuilder<T>(info).Collect();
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

    /// The first match, in the order in which the assemblies were added.
    const TypeInfo* FindType(std::string_view name) const;
    const TypeInfo* FindType(std::type_index id) const;

private:
    std::list<Assembly> _assemblies;
};

} // namespace Kivo
