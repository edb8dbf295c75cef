#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace Kivo::Detail {

/// An index below `count` from the engine's generator. Throws std::out_of_range when `count` is 0.
std::size_t RandomIndex(std::size_t count);

/// The same from a new generator, which leaves the engine's sequence alone.
std::size_t IndependentRandomIndex(std::size_t count, std::optional<std::int32_t> seed = {});

} // namespace Kivo::Detail
