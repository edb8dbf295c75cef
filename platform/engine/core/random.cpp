/*
 * Draws from one generator per app, seeded from the system's random device until Seed replaces
 * that. A mutex guards it, so threads share a single sequence.
 */
#include "platform/engine/core/random.h"

#include <mutex>
#include <random>

#include "platform/engine/core/slot.h"

namespace Kivo {
namespace {

struct RandomState {
    std::mutex mutex;
    std::mt19937 generator{std::random_device()()};
};

} // namespace

void Random::Seed(std::uint32_t seed) {
    auto& state = Slot<RandomState>();
    const std::lock_guard lock(state.mutex);
    state.generator.seed(seed);
}

std::int64_t Random::Draw(std::int64_t min, std::int64_t max) {
    // Also keeps max - 1 below from overflowing at the lowest value.
    if (max <= min) {
        return min;
    }
    auto& state = Slot<RandomState>();
    const std::lock_guard lock(state.mutex);
    // The distribution includes its upper bound: for 0 and 3 it draws 0, 1 or 2.
    return std::uniform_int_distribution<std::int64_t>(min, max - 1)(state.generator);
}

} // namespace Kivo
