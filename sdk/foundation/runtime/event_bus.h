#pragma once

#include <any>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <string_view>

#include "platform/engine/core/event.h"
#include "platform/engine/scene/scene_object.h"

namespace Kivo {

/// The game's bus of named events. It lives on the scene object of KivoSDKCallback. An exception from a
/// listener is logged, and the other listeners still hear the event. Main thread, except Send.
class EventBus final : public Component {
public:
    /// Takes the event's body.
    using Callback = Listener<const std::any&>;

    static constexpr std::string_view Tag = "[EventBus]";

    /// Attaches the bus when there is none. Another thread cannot, and finds it absent.
    static Ref<EventBus> Instance();

    static Ref<EventBus> AttachOnHost(const Ref<SceneObject>& go) { return go->AddComponent<EventBus>(); }
    static Ref<EventBus> AttachOnHost(const Ref<Component>& component) {
        return AttachOnHost(component->Owner());
    }

    /// An immediate listener is called within Send, on the sender's thread. Binding one twice changes
    /// nothing.
    static void Bind(const std::string& evtName, Callback callback);
    static void UnBind(std::string_view evtName, const Callback& callback);

    /// A main-thread listener is called in the next frame. It hears nothing once its name has ever had an
    /// immediate listener.
    static void BindOnMainThread(const std::string& evtName, Callback callback);
    static void UnBindOnMainThread(std::string_view evtName, const Callback& callback);

    /// Any thread, once the bus exists. A name that was never bound gives an error line.
    static void Send(std::string_view evtName, std::any evt = {});

protected:
    void OnFrame() override;

private:
    using Listeners = Event<const std::any&>;

    /// Listeners by event name. A name, once known, stays. Any thread.
    class Table {
    public:
        void Bind(const std::string& name, Callback callback);
        void UnBind(std::string_view name, const Callback& callback);
        /// Null for an unknown name.
        Listeners* Find(std::string_view name);

    private:
        std::mutex _mutex;
        std::map<std::string, Listeners, std::less<>> _listeners;
    };

    struct MainThreadEvent {
        std::string eventName;
        std::any eventBody;
    };

    /// The bus; absent, with an error line, when there is none.
    static Ref<EventBus> Ready();

    void Enqueue(MainThreadEvent event);
    std::optional<MainThreadEvent> Dequeue();

    Table _normalEvents;
    Table _mainThreadEvents;
    std::mutex _queueMutex;
    std::queue<MainThreadEvent> _mainThreadQueue;
};

} // namespace Kivo
