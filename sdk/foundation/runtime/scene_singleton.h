#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/slot.h"
#include "platform/engine/core/type_name.h"
#include "platform/engine/scene/scene_object.h"

namespace Kivo {

enum class ESceneSingletonType { ExitsInScene = 0, LoadedFromResources = 1, CreateOnNewSceneObject = 2 };

/// How the instance of a SceneSingleton is obtained.
struct SceneSingletonAttribute {
    explicit SceneSingletonAttribute(ESceneSingletonType createType, bool destroyInstanceOnSceneLoad = true,
                                     std::string resourcesPath = "", bool allowSetInstance = false);
    explicit SceneSingletonAttribute(std::vector<ESceneSingletonType> createTypes,
                                     bool destroyInstanceOnSceneLoad = true, std::string resourcesPath = "",
                                     bool allowSetInstance = false);

    /// Tried in this order.
    std::vector<ESceneSingletonType> SingletonCreateTypes;
    bool DestroyOnLoad;
    /// The packed template for LoadedFromResources, whose root carries the component.
    std::string ResourcesLoadPath;
    bool AllowSetInstance;
};

namespace Detail {

/// What the code that all scene singletons share needs to know of one. Failures are logged.
struct SceneSingletonClass {
    std::string name;
    std::optional<SceneSingletonAttribute> attribute;
    bool (*isInstance)(const Component&);
    std::shared_ptr<Component> (*create)();

    Ref<Component> ObtainInstance() const;
    bool MaySetInstance() const;
};

} // namespace Detail

/// Base of a component `T` that exists once. Main thread. `T` has a public default constructor and a public
///
///     static SceneSingletonAttribute Attribute();
template <class T>
class SceneSingleton : public Component {
public:
    static bool InstanceExists() { return static_cast<bool>(Registered()); }

    /// Obtains the instance when there is none. Absent, with an error line, when that fails.
    static Ref<T> Instance() {
        if (!InstanceExists()) {
            Registered() = Class().ObtainInstance().template As<T>();
        }
        return Registered();
    }

    /// Refused with an error line unless the attribute allows it.
    static void SetInstance(Ref<T> instance) {
        if (Class().MaySetInstance()) {
            Registered() = std::move(instance);
        }
    }

    static void DestroyInstance(bool destroySceneObject = true) {
        const Ref<T> instance = Registered();
        if (!instance) {
            return;
        }
        if (destroySceneObject) {
            instance->Owner()->Destroy();
        } else {
            instance->Destroy();
        }
        Registered() = nullptr;
    }

    /// `Instance()->Touch()` says that only the creation is wanted.
    void Touch() {}

protected:
    /// A second component destroys its own scene object. An override calls this one.
    void OnCreate() override {
        if (InstanceExists() && Registered().Get() != this) {
            Owner()->Destroy();
        }
    }

private:
    struct State {
        Ref<T> _instance;
    };

    static Ref<T>& Registered() { return Slot<State>()._instance; }

    static Detail::SceneSingletonClass Class() {
        std::optional<SceneSingletonAttribute> attribute;
        if constexpr (requires { T::Attribute(); }) {
            attribute = T::Attribute();
        }
        return {SimpleTypeName(typeid(T)), std::move(attribute),
                [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
                []() -> std::shared_ptr<Component> { return std::make_shared<T>(); }};
    }
};

} // namespace Kivo
