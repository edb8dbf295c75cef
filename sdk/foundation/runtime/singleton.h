#pragma once

#include "platform/engine/core/slot.h"

namespace Kivo {

/// Base of a plain service `T` of which the app has one. `T` may keep its constructor private and befriend
/// `Singleton<T>`.
template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton() = default;

    /// Creates the instance on first use. Any thread: the others wait until its Init has returned.
    static T& Instance() { return Slot<Lazy>().instance; }

    /// `Instance().Touch()` says that only the creation is wanted.
    void Touch() {}

protected:
    Singleton() = default;

    /// Runs once, after the constructor. It must not call Instance.
    virtual void Init() {}

private:
    struct Lazy {
        Lazy() { static_cast<Singleton&>(instance).Init(); }
        T instance;
    };
};

} // namespace Kivo
