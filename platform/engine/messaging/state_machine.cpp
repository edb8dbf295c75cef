#include "platform/engine/messaging/state_machine.h"

#include <stdexcept>

namespace Kivo {

void StateMachine::Add(std::type_index type, std::unique_ptr<IStateNode> node) {
    if (const auto [entry, isNew] = _nodes.try_emplace(type, std::move(node)); isNew) {
        entry->second->OnCreate(*this);
    }
}

void StateMachine::Change(const std::type_info& type) {
    const auto next = _nodes.find(type);
    if (next == _nodes.end()) {
        throw std::out_of_range("The state machine has no node " + TypeName(type));
    }
    if (_current) {
        _current->OnExit();
    }
    _current = next->second.get();
    _currentName = TypeName(type);
    _current->OnEnter();
}

void StateMachine::Update() {
    if (_current) {
        _current->OnUpdate();
    }
}

void StateMachine::SetBlackboardValue(std::string_view key, std::any value) {
    _blackboard.insert_or_assign(std::string(key), std::move(value));
}

std::any StateMachine::GetBlackboardValue(std::string_view key) const {
    const auto entry = _blackboard.find(key);
    return entry == _blackboard.end() ? std::any() : entry->second;
}

} // namespace Kivo
