#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/data/json.h"
#include "platform/engine/scene/scene_object.h"

namespace Kivo {

/// An object of a scene or template whose shape has been checked. It points into the JSON it was read from.
struct ObjectTemplate {
    struct ComponentEntry {
        std::string type;
        bool enabled = true;
        const Json* fields = nullptr;
    };

    std::string name;
    bool active = true;
    std::vector<ComponentEntry> components;
    std::vector<ObjectTemplate> children;
};

void ReadJson(const Json& json, ObjectTemplate& object);

/// The root objects of a scene, which points into it. Throws JsonError for a malformed scene.
std::vector<ObjectTemplate> ReadSceneObjects(const Json& scene);

/// Makes hierarchies whose components get no call until Finish, when every object exists to bind fields to.
class SceneBuilder {
public:
    Ref<SceneObject> Add(const ObjectTemplate& source, const Ref<SceneObject>& parent);
    Ref<SceneObject> AddCopy(const Ref<SceneObject>& original, const Ref<SceneObject>& parent);
    void Finish();

private:
    void AddComponent(SceneObject& object, const ObjectTemplate::ComponentEntry& entry);
    void AddComponentCopy(SceneObject& object, Component& original);
    void Attach(SceneObject& object, const std::shared_ptr<Component>& component, bool enabled);

    /// Children before their parents.
    std::vector<std::shared_ptr<Component>> _components;
    std::vector<std::function<void()>> _bindings;
    std::map<Object*, Object*> _copies;
};

} // namespace Kivo
