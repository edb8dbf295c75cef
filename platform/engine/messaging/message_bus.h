#pragma once

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/core/event.h"

namespace Kivo {

/// Base of the bus's messages.
class IEventMessage {
public:
    virtual ~IEventMessage() = default;
};

using MessageListener = Listener<const IEventMessage&>;

/// Delivers typed messages. Main thread.
class MessageBus {
public:
    /// Must come before the first message. Throws std::logic_error when called twice.
    static void Initialize();

    /// Calls the listeners of the message's exact type before it returns; their exceptions reach the
    /// sender. Throws std::logic_error before Initialize.
    static void Send(const IEventMessage& message);
};

/// Subscriptions to the bus that end together, at the latest with the group. Main thread.
class ListenerGroup {
public:
    ListenerGroup() = default;
    ListenerGroup(const ListenerGroup&) = delete;
    ListenerGroup& operator=(const ListenerGroup&) = delete;
    ~ListenerGroup() { RemoveAllListeners(); }

    template <class Message>
    void AddListener(MessageListener listener) {
        Add(typeid(Message), std::move(listener));
    }
    void RemoveAllListeners();

private:
    void Add(std::type_index type, MessageListener listener);

    std::vector<std::pair<std::type_index, MessageListener>> _subscriptions;
};

} // namespace Kivo
