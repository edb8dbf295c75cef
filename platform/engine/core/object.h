#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace Kivo {

/// Base of scene objects and components. The scene owns them; everyone else holds a `Ref`.
/// The memory of a destroyed object lasts until the end of the frame, so `this` and plain references
/// stay usable in the call that destroyed it.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    bool IsDestroyed() const { return _destroyed; }

protected:
    void MarkDestroyed() { _destroyed = true; }

private:
    bool _destroyed = false;
};

namespace Detail {
[[noreturn]] void ThrowAbsentObject();
}

/// A handle that reads as absent once its object is destroyed. Main thread.
/// Using an absent one through `->` or `*` throws std::logic_error.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object), _life(object ? object->weak_from_this() : std::weak_ptr<Object>()) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return _life.expired() || _object->IsDestroyed() ? nullptr : _object; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* object = Get();
        if (!object) {
            Detail::ThrowAbsentObject();
        }
        return *object;
    }

    /// Absent when the object is not a `U`.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    friend bool operator==(const Ref& left, const Ref& right) { return left.Get() == right.Get(); }

private:
    T* _object = nullptr;
    std::weak_ptr<Object> _life;
};

} // namespace Kivo
