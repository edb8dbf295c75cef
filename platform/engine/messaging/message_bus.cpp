#include "platform/engine/messaging/message_bus.h"

#include <map>
#include <stdexcept>

#include "platform/engine/core/slot.h"

namespace Kivo {
namespace {

struct BusState {
    bool isInitialized = false;
    std::map<std::type_index, Event<const IEventMessage&>> listeners;
};

} // namespace

void MessageBus::Initialize() {
    if (std::exchange(Slot<BusState>().isInitialized, true)) {
        throw std::logic_error("The message bus is already initialised");
    }
}

void MessageBus::Send(const IEventMessage& message) {
    auto& bus = Slot<BusState>();
    if (!bus.isInitialized) {
        throw std::logic_error("The message bus is not initialised");
    }
    bus.listeners[typeid(message)].Invoke(message);
}

void ListenerGroup::Add(std::type_index type, MessageListener listener) {
    Slot<BusState>().listeners[type].Add(listener);
    _subscriptions.emplace_back(type, std::move(listener));
}

void ListenerGroup::RemoveAllListeners() {
    for (const auto& [type, listener] : std::exchange(_subscriptions, {})) {
        Slot<BusState>().listeners[type].Remove(listener);
    }
}

} // namespace Kivo
