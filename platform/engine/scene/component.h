#pragma once

#include <string>
#include <string_view>

#include "platform/engine/async/task.h"
#include "platform/engine/core/object.h"

namespace Kivo {

class ImmediateGui;
class SceneObject;
template <class T>
class TypeBuilder;

/// A piece of behaviour or data on a scene object. Main thread.
/// An exception from one of the engine's calls is logged, and the frame goes on.
class Component : public Object {
public:
    /// The object that carries it; absent in the constructor and once that object is destroyed.
    Ref<SceneObject> Owner() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Whether it is enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return _live; }

    /// Starts a task that ends when the component is destroyed.
    TaskHandle StartTask(Task task) { return Tasks::Start(std::move(task), this); }

    /// Removes the component at once, with its disable and destroy calls. The object stays.
    void Destroy();
    /// The same after a delay in scaled game time, and at least one frame.
    void DestroyAfter(Seconds delay);

protected:
    /// Once, also on an inactive object. In a template or scene, all fields are bound before the first
    /// component gets this call, and children get it before their parents.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, in the first frame in which it is active and enabled, before any update call.
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnGUI(ImmediateGui& /*gui*/) {}
    virtual void OnDisable() {}
    /// Handles to the component and its object still hold during this call.
    virtual void OnDestroy() {}

    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

    /// A message from Scene::SendMessage. Returns whether the component has such a method.
    virtual bool OnMessage(std::string_view /*method*/, const std::string& /*message*/) { return false; }

private:
    friend class Scene;
    friend class SceneBuilder;
    friend class SceneObject;

    void Create();
    void UpdateLiveness();

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _live = false;
    bool _started = false;
    bool _destroying = false;
};

} // namespace Kivo
