/*
 * Delivers named events to listeners by one of two routes, each with its own table. Send looks in
 * the immediate table first and calls those listeners on the spot; failing that, it queues the
 * event for OnFrame if the main-thread table knows the name. The static methods reach the tables
 * through Ready, so without a bus they log an error and do nothing else.
 */
#include "sdk/foundation/runtime/event_bus.h"

#include <utility>

#include "platform/engine/async/main_thread.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"
#include "sdk/foundation/runtime/kivo_sdk_callback.h"

namespace Kivo {

Ref<EventBus> EventBus::Instance() {
    struct State {
        Ref<EventBus> _instance;
    };
    Ref<EventBus>& instance = Slot<State>()._instance;
    // The bus is attached to a scene object, so a thread other than the main one gets the empty
    // reference instead of creating it.
    if (!instance && MainThread::IsCurrent()) {
        instance = AttachOnHost(KivoSDKCallback::Instance());
    }
    return instance;
}

Ref<EventBus> EventBus::Ready() {
    Ref<EventBus> bus = Instance();
    if (!bus) {
        Debug::LogError(Format("{0} EventBus is not ready", Tag));
    }
    return bus;
}

void EventBus::Bind(const std::string& evtName, Callback callback) {
    if (const auto bus = Ready()) {
        bus->_normalEvents.Bind(evtName, std::move(callback));
    }
}

void EventBus::UnBind(std::string_view evtName, const Callback& callback) {
    if (const auto bus = Ready()) {
        bus->_normalEvents.UnBind(evtName, callback);
    }
}

void EventBus::BindOnMainThread(const std::string& evtName, Callback callback) {
    if (const auto bus = Ready()) {
        bus->_mainThreadEvents.Bind(evtName, std::move(callback));
    }
}

void EventBus::UnBindOnMainThread(std::string_view evtName, const Callback& callback) {
    if (const auto bus = Ready()) {
        bus->_mainThreadEvents.UnBind(evtName, callback);
    }
}

void EventBus::Send(std::string_view evtName, std::any evt) {
    const auto bus = Ready();
    if (!bus) {
        return;
    }
    // The test is for the name's entry, not for listeners in it. After a Bind and an UnBind of the
    // same name the entry is empty but still found, so the event does not reach the queue.
    if (const Listeners* immediate = bus->_normalEvents.Find(evtName)) {
        InvokeLogged(Format("{0} {1}", Tag, evtName), *immediate, evt);
    } else if (bus->_mainThreadEvents.Find(evtName)) {
        bus->Enqueue({std::string(evtName), std::move(evt)});
    } else {
        Debug::LogError(Format("{0} EventBus:: Fire event [{1}] not found", Tag, evtName));
    }
}

void EventBus::OnFrame() {
    // Runs until the queue is empty, so an event that a listener queues meanwhile is delivered in
    // this same loop.
    while (const auto event = Dequeue()) {
        // Find cannot give null here: Send queues an event only for a name in this table, and no
        // name is ever erased from it.
        InvokeLogged(Format("{0} {1}", Tag, event->eventName), *_mainThreadEvents.Find(event->eventName),
                     event->eventBody);
    }
}

void EventBus::Enqueue(MainThreadEvent event) {
    const std::lock_guard lock(_queueMutex);
    _mainThreadQueue.push(std::move(event));
}

// The lock covers only the removal. Listeners run after it is released, so they can call Send,
// which takes the same mutex in Enqueue.
std::optional<EventBus::MainThreadEvent> EventBus::Dequeue() {
    const std::lock_guard lock(_queueMutex);
    if (_mainThreadQueue.empty()) {
        return std::nullopt;
    }
    MainThreadEvent event = std::move(_mainThreadQueue.front());
    _mainThreadQueue.pop();
    return event;
}

void EventBus::Table::Bind(const std::string& name, Callback callback) {
    const std::lock_guard lock(_mutex);
    if (Listeners& listeners = _listeners[name]; !listeners.Contains(callback)) {
        listeners.Add(std::move(callback));
    }
}

void EventBus::Table::UnBind(std::string_view name, const Callback& callback) {
    if (Listeners* listeners = Find(name)) {
        listeners->Remove(callback);
    }
}

// The pointer outlives the lock because a std::map does not move its entries when others are
// inserted, and none is erased.
EventBus::Listeners* EventBus::Table::Find(std::string_view name) {
    const std::lock_guard lock(_mutex);
    const auto found = _listeners.find(name);
    return found == _listeners.end() ? nullptr : &found->second;
}

} // namespace Kivo
