#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/data/json.h"
#include "platform/engine/scene/scene_object.h"

namespace Kivo {

/// The loaded scene objects. Main thread, except SendMessage.
///
/// A scene is `{"objects": [OBJECT...]}` and a template is one OBJECT:
///
///     {"name": "ok", "active": true, "children": [OBJECT...],
///      "components": [{"type": "Button", "enabled": true, FIELD: VALUE...}]}
///
/// A field that refers to an object or component holds a path from the component's own object. An unknown
/// component type and a field that cannot be bound are warnings, and are skipped.
class Scene {
public:
    /// Replaces every object that is not persistent. Throws JsonError for a malformed scene, and then
    /// changes nothing.
    static void Load(std::string_view json);

    /// Makes the objects of a template. Throws JsonError for a malformed one.
    static Ref<SceneObject> Instantiate(std::string_view json, const Ref<SceneObject>& parent = {});
    /// The same for a packed resource. Absent when it is missing or, with an error line, malformed.
    static Ref<SceneObject> InstantiateResource(std::string_view name, const Ref<SceneObject>& parent = {});
    /// Copies an object and its descendants with the registered fields of their components. References
    /// within the original lead to the copies. `prepare` sees the copy below its parent, before any of its
    /// components gets a call.
    static Ref<SceneObject> Clone(const Ref<SceneObject>& original, const Ref<SceneObject>& parent = {},
                                  const std::function<void(SceneObject&)>& prepare = {});

    static std::vector<Ref<SceneObject>> Roots();
    /// The first object of that name, depth first, active or not.
    static Ref<SceneObject> Find(std::string_view name);

    /// Every `T`, active or not, oldest first.
    template <class T>
    static std::vector<Ref<T>> FindComponents() {
        std::vector<Ref<T>> found;
        for (const Ref<Component>& component : AllComponents()) {
            if (Ref<T> match = component.As<T>()) {
                found.push_back(std::move(match));
            }
        }
        return found;
    }

    /// The channel of native plug-ins. Any thread. In the next frame, the components of the named object
    /// get OnMessage; when none takes the message, that is a warning.
    static void SendMessage(std::string objectName, std::string method, std::string message);

    /// Runs one immediate-mode pass over the active components. The host calls it when it draws.
    static void DrawGui(ImmediateGui& gui);

private:
    friend class App;

    static std::vector<Ref<Component>> AllComponents();
    static void Update();
    static void ReleaseDestroyed();
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();
    static void Shutdown();
};

} // namespace Kivo
