/*
 * Turns JSON into live objects, finds them by name and passes the engine's calls on to their
 * components. Loading, instantiating and cloning go through a SceneBuilder, whose Finish makes the
 * first component calls. Later calls run through ForEachLive over the shared SceneState list.
 * Destroyed components stay in that list, no longer live, until ReleaseDestroyed takes them out,
 * so a call may destroy components while the list is being walked.
 */
#include "platform/engine/scene/scene.h"

#include "platform/engine/async/main_thread.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/resources.h"
#include "platform/engine/scene/scene_builder.h"
#include "platform/engine/scene/scene_state.h"
#include "platform/engine/ui/immediate_gui.h"

namespace Kivo {
namespace {

using Detail::SceneState;

/// Calls every active and enabled component, those that the calls add too.
template <class Call>
void ForEachLive(Call call) {
    const auto& components = Slot<SceneState>().components;
    // Goes by index and reads the size anew each time, because a call may append components and so
    // invalidate iterators.
    for (std::size_t index = 0; index < components.size(); ++index) {
        if (Component& component = *components[index]; component.IsActiveAndEnabled()) {
            RunLogged([&] { call(component); });
        }
    }
}

Ref<SceneObject> Build(const Json& json, const Ref<SceneObject>& parent) {
    ObjectTemplate source;
    ReadJson(json, source);
    SceneBuilder builder;
    Ref<SceneObject> object = builder.Add(source, parent);
    // Must run while the JSON is alive, since the pending bindings point into it.
    builder.Finish();
    return object;
}

Ref<SceneObject> FindAmong(const std::vector<Ref<SceneObject>>& objects, std::string_view name) {
    for (const Ref<SceneObject>& object : objects) {
        // Tests the object before its children, and its whole subtree before the next sibling: in
        // A(B), B the B inside A is found.
        if (Ref<SceneObject> found = object->Name() == name ? object : FindAmong(object->Children(), name)) {
            return found;
        }
    }
    return {};
}

} // namespace

void Scene::Load(std::string_view json) {
    ParseJson(json, [](const Json& scene) {
        // Reads the whole scene before anything is destroyed, so that a JsonError leaves the old
        // objects in place.
        const std::vector<ObjectTemplate> objects = ReadSceneObjects(scene);
        for (const Ref<SceneObject>& root : Roots()) {
            // Roots() is a snapshot, and destroying one root may run code that destroys a later
            // one, whose handle is then empty.
            if (root && !root->_persistent) {
                root->Destroy();
            }
        }
        SceneBuilder builder;
        for (const ObjectTemplate& object : objects) {
            builder.Add(object, {});
        }
        builder.Finish();
    });
}

Ref<SceneObject> Scene::Instantiate(std::string_view json, const Ref<SceneObject>& parent) {
    Ref<SceneObject> object;
    ParseJson(json, [&](const Json& source) { object = Build(source, parent); });
    return object;
}

Ref<SceneObject> Scene::InstantiateResource(std::string_view name, const Ref<SceneObject>& parent) {
    Ref<SceneObject> object;
    Resources::LoadJson(name, [&](const Json& source) { object = Build(source, parent); });
    return object;
}

Ref<SceneObject> Scene::Clone(const Ref<SceneObject>& original, const Ref<SceneObject>& parent,
                              const std::function<void(SceneObject&)>& prepare) {
    // The copy joins its parent only when it is complete, because the parent may be inside the original.
    SceneBuilder builder;
    Ref<SceneObject> copy = builder.AddCopy(original, {});
    copy->SetParent(parent);
    if (prepare) {
        prepare(*copy);
    }
    builder.Finish();
    return copy;
}

std::vector<Ref<SceneObject>> Scene::Roots() {
    return Detail::LiveHandles(Slot<SceneState>().roots);
}

Ref<SceneObject> Scene::Find(std::string_view name) {
    return FindAmong(Roots(), name);
}

std::vector<Ref<Component>> Scene::AllComponents() {
    return Detail::LiveHandles(Slot<SceneState>().components);
}

void Scene::SendMessage(std::string objectName, std::string method, std::string message) {
    MainThread::Post(
        [objectName = std::move(objectName), method = std::move(method), message = std::move(message)] {
            bool isTaken = false;
            // Looks the object up at delivery, not when the message was sent, so one made in
            // between can receive it.
            if (const Ref<SceneObject> receiver = Find(objectName)) {
                for (const Ref<Component>& component : receiver->Components()) {
                    // The |= lets every component see the message even after one has taken it. The
                    // handle is tested because an earlier OnMessage may have destroyed this
                    // component.
                    isTaken |= component && component->OnMessage(method, message);
                }
            }
            if (!isTaken) {
                Debug::LogWarning(Format("The message to {}.{} has no receiver", objectName, method));
            }
        });
}

void Scene::DrawGui(ImmediateGui& gui) {
    ForEachLive([&gui](Component& component) {
        // Undoes a scale that the component before may have set.
        gui.SetScale({1, 1, 1});
        component.OnGUI(gui);
    });
}

void Scene::Update() {
    // A pass of its own, so that every component live in it has started before the first OnFrame.
    ForEachLive([](Component& component) {
        if (!std::exchange(component._started, true)) {
            component.OnStart();
        }
    });
    ForEachLive([](Component& component) {
        // A component that became live during this pass has not started; it waits for the next
        // Update, which gives it OnStart first.
        if (component._started) {
            component.OnFrame();
        }
    });
}

// Moves what was destroyed out of the shared lists into local ones, whose references are dropped
// on return. The components go before the objects, as locals are destroyed in reverse order.
void Scene::ReleaseDestroyed() {
    auto& state = Slot<SceneState>();
    // Destructors may destroy further objects, so they run only after the lists are in order.
    const auto objects = std::exchange(state.destroyedObjects, {});
    std::vector<std::shared_ptr<Component>> components;
    // The flag spares the scan when no component was destroyed since the last call.
    if (std::exchange(state.hasDestroyedComponents, false)) {
        for (auto& component : state.components) {
            if (component->IsDestroyed()) {
                // A reference elsewhere may keep the component alive longer than its object, so
                // the raw pointer is cleared.
                component->_owner = nullptr;
                components.push_back(std::move(component));
            }
        }
        // The moved-from entries are null; removing them together keeps the order of the rest.
        std::erase(state.components, nullptr);
    }
}

void Scene::NotifyPause(bool paused) {
    ForEachLive([paused](Component& component) { component.OnPause(paused); });
}

void Scene::NotifyFocus(bool focused) {
    ForEachLive([focused](Component& component) { component.OnFocus(focused); });
}

void Scene::NotifyQuit() {
    ForEachLive([](Component& component) { component.OnQuit(); });
}

void Scene::Shutdown() {
    // Newest first: the game's objects go before the services that they may still call.
    const auto& state = Slot<SceneState>();
    // Repeats until both lists are empty, because callbacks and destructors may create or destroy
    // further objects.
    while (!state.roots.empty() || !state.destroyedObjects.empty()) {
        if (!state.roots.empty()) {
            state.roots.back()->Destroy();
        }
        ReleaseDestroyed();
    }
}

} // namespace Kivo
