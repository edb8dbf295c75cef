/*
 * Draws list indexes, either from the engine's generator or from one made for a single call; both
 * refuse an empty list through the same check.
 */
#include "sdk/foundation/utilities/random_index.h"

#include <random>
#include <stdexcept>

#include "platform/engine/core/random.h"

namespace Kivo::Detail {
namespace {

std::int64_t RequireElements(std::size_t count) {
    if (count == 0) {
        throw std::out_of_range("Cannot draw from an empty list");
    }
    return static_cast<std::int64_t>(count);
}

} // namespace

std::size_t RandomIndex(std::size_t count) {
    return static_cast<std::size_t>(Random::Range<std::int64_t>(0, RequireElements(count)));
}

std::size_t IndependentRandomIndex(std::size_t count, std::optional<std::int32_t> seed) {
    // A negative seed wraps to an unsigned value, so it is as repeatable as any other.
    std::mt19937 generator(seed ? static_cast<std::uint32_t>(*seed) : std::random_device()());
    // This distribution includes its upper bound, hence the minus one.
    std::uniform_int_distribution<std::int64_t> indexes(0, RequireElements(count) - 1);
    return static_cast<std::size_t>(indexes(generator));
}

} // namespace Kivo::Detail
