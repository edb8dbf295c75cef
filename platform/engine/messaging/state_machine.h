#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/engine/core/type_name.h"

namespace Kivo {

class StateMachine;

class IStateNode {
public:
    virtual ~IStateNode() = default;
    virtual void OnCreate(StateMachine& machine) = 0;
    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnExit() {}
};

/// A state machine with one node of each type and a blackboard that the nodes share. Main thread.
class StateMachine {
public:
    template <class Node>
    void AddNode() {
        Add(typeid(Node), std::make_unique<Node>());
    }

    /// Leaves the current node, if any, and enters this one before returning; a node may call it from its
    /// own OnEnter. Throws std::out_of_range for a type that was not added.
    template <class Node>
    void ChangeState() {
        Change(typeid(Node));
    }

    void Update();

    /// The TypeName of the current node; empty before the first state.
    const std::string& CurrentNode() const { return _currentName; }

    void SetBlackboardValue(std::string_view key, std::any value);
    /// Empty when the key is missing.
    std::any GetBlackboardValue(std::string_view key) const;
    /// Throws std::bad_any_cast when the key is missing or holds another type.
    template <class T>
    T GetBlackboardValue(std::string_view key) const {
        return std::any_cast<T>(GetBlackboardValue(key));
    }

private:
    void Add(std::type_index type, std::unique_ptr<IStateNode> node);
    void Change(const std::type_info& type);

    std::map<std::string, std::any, std::less<>> _blackboard;
    std::map<std::type_index, std::unique_ptr<IStateNode>> _nodes;
    IStateNode* _current = nullptr;
    std::string _currentName;
};

} // namespace Kivo
