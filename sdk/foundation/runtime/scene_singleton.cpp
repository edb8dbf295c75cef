/*
 * Finds or builds the instance of a singleton component according to the attribute of its class.
 * ObtainInstance tries the listed creation types in order, and each attempt returns either an
 * instance or an error text. Logging is left to ObtainInstance, so a failed attempt that is
 * followed by a successful one leaves no error line from here. A class without an attribute is
 * refused before anything is tried.
 */
#include "sdk/foundation/runtime/scene_singleton.h"

#include <algorithm>

#include "platform/engine/core/log.h"
#include "platform/engine/data/resources.h"
#include "platform/engine/scene/scene.h"

namespace Kivo {
namespace {

using Detail::SceneSingletonClass;

/// The instance, or why there is none.
struct Attempt {
    Ref<Component> instance;
    std::string error;
};

Attempt Failure(std::string error) {
    return {nullptr, std::move(error)};
}

// For a type named Foo this gives "(Singleton)Foo", used both for new objects and for instantiated
// prefabs.
std::string ObjectName(const SceneSingletonClass& type) {
    return "(Singleton)" + type.name;
}

// Where several components match, the first in the given order wins and the others are left as
// they are.
Ref<Component> FirstInstance(const SceneSingletonClass& type, const std::vector<Ref<Component>>& components) {
    const auto found = std::find_if(components.begin(), components.end(),
                                    [&type](const auto& component) { return type.isInstance(*component); });
    return found == components.end() ? nullptr : *found;
}

Attempt FindInScene(const SceneSingletonClass& type) {
    if (const auto instance = FirstInstance(type, Scene::FindComponents<Component>())) {
        return {instance};
    }
    return Failure("Cannot find an object with a " + type.name + " .  Please add one to the scene.");
}

// Fails with a different text for each cause: no path, no instantiated object, or no matching
// component. A path that Locate does not find shares the last text with a prefab that lacks the
// component.
Attempt LoadFromResources(const SceneSingletonClass& type) {
    const std::string& path = type.attribute->ResourcesLoadPath;
    if (path.empty()) {
        return Failure("SceneSingletonAttribute.resourcesLoadPath is not a valid Resources location in " +
                       type.name);
    }
    if (Resources::Locate(path)) {
        const Ref<SceneObject> object = Scene::InstantiateResource(path);
        if (!object) {
            return Failure("Failed to create instance of prefab " + path + " with component " + type.name +
                           ".  Please check your memory constraints");
        }
        if (const auto instance = FirstInstance(type, object->Components())) {
            object->SetName(ObjectName(type));
            return {instance};
        }
        // The copy is already in the scene, so without this each failed attempt would leave a
        // stray object behind.
        object->Destroy();
    }
    return Failure("Failed to load prefab with " + type.name +
                   " component attached to it from folder Resources/" + path +
                   ".  Please add a prefab with the component to that location, or update the location.");
}

Attempt CreateOnNewObject(const SceneSingletonClass& type) {
    const Ref<SceneObject> object = SceneObject::Create(ObjectName(type));
    if (!object) {
        return Failure("Failed to create gameobject for instance of " + type.name +
                       ".  Please check your memory constraints.");
    }
    // The object is created first because the component needs an owner. If adding fails, the empty
    // object is destroyed again below.
    if (const auto instance = object->AddComponent(type.create())) {
        return {instance};
    }
    if (object) {
        object->Destroy();
    }
    return Failure("Failed to add component of " + type.name +
                   " to new gameobject.  Please check your memory constraints.");
}

Attempt TryGenerateInstance(const SceneSingletonClass& type, ESceneSingletonType method) {
    switch (method) {
        case ESceneSingletonType::ExitsInScene: return FindInScene(type);
        case ESceneSingletonType::LoadedFromResources: return LoadFromResources(type);
        case ESceneSingletonType::CreateOnNewSceneObject: break;
    }
    // Reached for CreateOnNewSceneObject, and also for a value outside the enumeration.
    return CreateOnNewObject(type);
}

bool CheckAttribute(const SceneSingletonClass& type) {
    if (!type.attribute) {
        Debug::LogError("Cannot find SceneSingleton attribute on " + type.name);
    }
    return type.attribute.has_value();
}

} // namespace

// Wraps the single type in a list, so that ObtainInstance has only one form to deal with.
SceneSingletonAttribute::SceneSingletonAttribute(ESceneSingletonType createType,
                                                 bool destroyInstanceOnSceneLoad, std::string resourcesPath,
                                                 bool allowSetInstance)
    : SceneSingletonAttribute(std::vector{createType}, destroyInstanceOnSceneLoad, std::move(resourcesPath),
                              allowSetInstance) {}

SceneSingletonAttribute::SceneSingletonAttribute(std::vector<ESceneSingletonType> createTypes,
                                                 bool destroyInstanceOnSceneLoad, std::string resourcesPath,
                                                 bool allowSetInstance)
    : SingletonCreateTypes(std::move(createTypes)),
      DestroyOnLoad(destroyInstanceOnSceneLoad),
      ResourcesLoadPath(std::move(resourcesPath)),
      AllowSetInstance(allowSetInstance) {}

// The result is not remembered here, so the caller has to keep it: with CreateOnNewSceneObject, a
// second call would build a second object.
Ref<Component> SceneSingletonClass::ObtainInstance() const {
    if (!CheckAttribute(*this)) {
        return nullptr;
    }
    Attempt attempt;
    for (const ESceneSingletonType method : attribute->SingletonCreateTypes) {
        // Overwrites the previous attempt, so only the last error survives. If the scene search
        // and then the prefab both fail, just the prefab's text is logged.
        attempt = TryGenerateInstance(*this, method);
        if (attempt.instance) {
            // Applies to the owning object however the instance was obtained, so one found in the
            // scene is made persistent as well.
            if (!attribute->DestroyOnLoad) {
                attempt.instance->Owner()->MarkPersistent();
            }
            return attempt.instance;
        }
    }
    // The text is empty only when the list of creation types is empty; null is then returned
    // without a log line.
    if (!attempt.error.empty()) {
        Debug::LogError(attempt.error);
    }
    return nullptr;
}

// Each refusal logs its own reason, either the absent attribute or the flag that is off, so a
// caller need not log again.
bool SceneSingletonClass::MaySetInstance() const {
    if (!CheckAttribute(*this)) {
        return false;
    }
    if (!attribute->AllowSetInstance) {
        Debug::LogError(name +
                        " is not allowed to set instances.  Please set the allowSetInstace flag to true to "
                        "enable this feature.");
    }
    return attribute->AllowSetInstance;
}

} // namespace Kivo
