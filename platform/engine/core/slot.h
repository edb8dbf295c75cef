#pragma once

#include <cstddef>

namespace Kivo {

namespace Detail {

using SlotFactory = void* (*)();
using SlotDeleter = void (*)(void*);

std::size_t NextSlotIndex();
void* SlotAt(std::size_t index, SlotFactory create, SlotDeleter destroy);

} // namespace Detail

/// The running app's one `T`, default-constructed on first use. This is where a service with a static
/// interface keeps its state, so that a new app starts clean.
///
/// Any thread; `T` guards its own members. Slots are destroyed in reverse order of creation, after the
/// app's tasks, scene objects and workers are gone. Throws std::logic_error when no app is running.
template <class T>
T& Slot() {
    static const std::size_t index = Detail::NextSlotIndex();
    return *static_cast<T*>(Detail::SlotAt(
        index, []() -> void* { return new T(); }, [](void* value) { delete static_cast<T*>(value); }));
}

} // namespace Kivo
