#pragma once

#include <atomic>
#include <concepts>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/core/object.h"

namespace Kivo {

/// A callback that can be compared, and so removed from an event again.
///
/// Listeners made from the same function, or from the same object and method (`{this, &Menu::OnClose}`),
/// are equal. One made from a lambda equals only its own copies, so keep it to remove it later.
/// A method of a scene object or component is not called once that is destroyed.
template <class... Args>
class Listener {
public:
    Listener() = default;
    Listener(std::nullptr_t) {}

    template <class Callable>
    requires(!std::same_as<Callable, Listener> && std::invocable<Callable&, Args...>)
        Listener(Callable callable) {
        if constexpr (requires { callable.operator bool(); } || std::is_pointer_v<Callable>) {
            if (!callable) {
                return;
            }
        }
        _target = std::make_shared<CallableTarget<Callable>>(std::move(callable));
    }

    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> Listener(T* object, Method method)
        : _target(std::make_shared<MethodTarget<T, Method>>(object, method)) {}

    explicit operator bool() const { return _target != nullptr; }

    /// An absent listener does nothing.
    void operator()(Args... args) const {
        if (const auto target = _target) {
            target->Call(args...);
        }
    }

    bool operator==(const Listener& other) const {
        return _target == other._target || (_target && other._target && _target->Equals(*other._target));
    }

private:
    struct Target {
        virtual ~Target() = default;
        virtual void Call(Args... args) = 0;
        virtual bool Equals(const Target& other) const = 0;
    };

    template <class Callable>
    struct CallableTarget final : Target {
        explicit CallableTarget(Callable value) : callable(std::move(value)) {}
        void Call(Args... args) override { callable(args...); }
        bool Equals([[maybe_unused]] const Target& other) const override {
            if constexpr (std::is_pointer_v<Callable>) {
                const auto* same = dynamic_cast<const CallableTarget*>(&other);
                return same && same->callable == callable;
            }
            return false;
        }
        Callable callable;
    };

    template <class T, class Method>
    struct MethodTarget final : Target {
        MethodTarget(T* owner, Method member) : object(owner), method(member) {}
        void Call(Args... args) override {
            if (object) {
                ((*object).*method)(args...);
            }
        }
        bool Equals(const Target& other) const override {
            const auto* same = dynamic_cast<const MethodTarget*>(&other);
            return same && same->object == object && same->method == method;
        }
        std::conditional_t<std::derived_from<T, Object>, Ref<T>, T*> object;
        Method method;
    };

    std::shared_ptr<Target> _target;
};

/// An ordered list of listeners. Any thread; listeners run on the thread that raises, with no lock held.
///
/// A listener added during a raise is first called by the next one, and a listener removed during a raise
/// is not called any more. An exception from a listener ends the raise and reaches the raiser, unless the
/// raise is InvokeEach (or InvokeLogged, in log.h).
template <class... Args>
class Event {
public:
    using Listener = Kivo::Listener<Args...>;

    /// Adding a listener twice makes it run twice; an absent one is ignored.
    void Add(Listener listener) {
        if (!listener) {
            return;
        }
        const std::lock_guard lock(_mutex);
        auto entries = _entries ? std::make_shared<Entries>(*_entries) : std::make_shared<Entries>();
        entries->push_back(std::make_shared<Entry>(std::move(listener)));
        _entries = std::move(entries);
    }

    /// Removes the last equal listener, if there is one.
    void Remove(const Listener& listener) {
        std::shared_ptr<const Entries>
            previous; // Released after the lock: a capture's destructor may re-enter.
        const std::lock_guard lock(_mutex);
        for (std::size_t index = _entries ? _entries->size() : 0; index-- > 0;) {
            if ((*_entries)[index]->listener == listener) {
                (*_entries)[index]->removed = true;
                auto entries = std::make_shared<Entries>(*_entries);
                entries->erase(entries->begin() + static_cast<std::ptrdiff_t>(index));
                previous = std::exchange(_entries, entries->empty() ? nullptr : std::move(entries));
                return;
            }
        }
    }

    void Clear() {
        std::shared_ptr<const Entries> previous;
        const std::lock_guard lock(_mutex);
        previous = std::exchange(_entries, nullptr);
        if (previous) {
            for (const auto& entry : *previous) {
                entry->removed = true;
            }
        }
    }

    /// Makes `listener` the only one.
    void Set(Listener listener) {
        Clear();
        Add(std::move(listener));
    }

    void operator+=(Listener listener) { Add(std::move(listener)); }
    void operator-=(const Listener& listener) { Remove(listener); }

    bool Empty() const { return Snapshot() == nullptr; }

    bool Contains(const Listener& listener) const {
        if (const auto entries = Snapshot()) {
            for (const auto& entry : *entries) {
                if (entry->listener == listener) {
                    return true;
                }
            }
        }
        return false;
    }

    /// Calls the listeners in order, without allocating. A listener may destroy the event.
    void Invoke(Args... args) const {
        InvokeEach([] { throw; }, std::forward<Args>(args)...);
    }

    /// As Invoke, but an exception from a listener does not end the raise: `onException` is called inside
    /// the catch block, and the next listener runs. An exception from `onException` ends the raise.
    template <class OnException>
    void InvokeEach(const OnException& onException, Args... args) const {
        if (const auto entries = Snapshot()) {
            for (const auto& entry : *entries) {
                if (entry->removed) {
                    continue;
                }
                try {
                    entry->listener(args...);
                } catch (...) {
                    onException();
                }
            }
        }
    }

private:
    struct Entry {
        explicit Entry(Listener value) : listener(std::move(value)) {}
        Listener listener;
        std::atomic<bool> removed{false};
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    std::shared_ptr<const Entries> Snapshot() const {
        const std::lock_guard lock(_mutex);
        return _entries;
    }

    mutable std::mutex _mutex;
    std::shared_ptr<const Entries> _entries;
};

} // namespace Kivo
