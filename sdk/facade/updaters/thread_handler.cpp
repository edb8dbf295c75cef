#include "sdk/facade/updaters/thread_handler.h"

namespace Kivo {

void ThreadHandler::OnUpdate() {
    while (const std::function<void()> action = TakeOldest()) {
        action();
    }
}

void ThreadHandler::AddAction(std::function<void()> action) {
    if (action) {
        const std::lock_guard lock(_mutex);
        _actions.push_back(std::move(action));
    }
}

void ThreadHandler::Clear() {
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard lock(_mutex);
        dropped.swap(_actions);
    }
}

std::function<void()> ThreadHandler::TakeOldest() {
    const std::lock_guard lock(_mutex);
    if (_actions.empty()) {
        return {};
    }
    std::function<void()> action = std::move(_actions.front());
    _actions.pop_front();
    return action;
}

} // namespace Kivo
