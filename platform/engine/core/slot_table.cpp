/*
 * Stores the slots' values in a fixed table, with a list of filled slots in order of creation.
 * SlotAt reads the table without a lock and turns to Fill when the entry is empty. OpenSlots must
 * run before the first fill, and CloseSlots empties the table for the next app.
 */
#include "platform/engine/core/slot_table.h"

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/engine/core/slot.h"

namespace Kivo::Detail {
namespace {

constexpr std::size_t Capacity = 1024;

struct FilledSlot {
    std::size_t index;
    SlotDeleter destroy;
};

std::atomic<std::size_t> nextIndex{0};
std::array<std::atomic<void*>, Capacity> values{};

// Recursive, because a slot's constructor may use other slots.
std::recursive_mutex mutex;
std::vector<FilledSlot> filled;
bool isOpen = false;

void* Fill(std::size_t index, SlotFactory create, SlotDeleter destroy) {
    const std::lock_guard lock(mutex);
    if (!isOpen) {
        throw std::logic_error("No app is running");
    }
    // Checked again under the lock, since another thread may have filled the slot meanwhile.
    if (!values[index]) {
        void* value = create();
        // Added after create returns, so slots that the constructor used come earlier in the list
        // and outlive this one.
        filled.push_back({index, destroy});
        values[index] = value;
    }
    return values[index];
}

std::optional<FilledSlot> TakeNewest() {
    const std::lock_guard lock(mutex);
    if (filled.empty()) {
        // Closing under the same lock as the empty check leaves no gap in which Fill could add a
        // slot that is never destroyed.
        isOpen = false;
        return std::nullopt;
    }
    const FilledSlot newest = filled.back();
    filled.pop_back();
    return newest;
}

} // namespace

std::size_t NextSlotIndex() {
    const std::size_t index = nextIndex++;
    if (index >= Capacity) {
        throw std::length_error("Too many slot types");
    }
    return index;
}

void* SlotAt(std::size_t index, SlotFactory create, SlotDeleter destroy) {
    void* value = values[index].load(std::memory_order_acquire);
    return value ? value : Fill(index, create, destroy);
}

void OpenSlots() {
    const std::lock_guard lock(mutex);
    isOpen = true;
}

void CloseSlots() {
    // Destructors run without the lock: one may be joining a thread that still reaches for a slot.
    while (const auto slot = TakeNewest()) {
        slot->destroy(values[slot->index]);
        // Cleared so that a later use, such as from another destructor, makes a new value, which
        // the loop then destroys.
        values[slot->index] = nullptr;
    }
}

} // namespace Kivo::Detail
