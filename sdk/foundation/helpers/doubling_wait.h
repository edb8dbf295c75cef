#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/engine/core/clock.h"

namespace Kivo {

/// 2 to the power `exponent` seconds: the wait before a retry. It is at least a second, and stops doubling
/// at 2^30 seconds (34 years), which every clock can still add.
constexpr Seconds DoublingWait(std::int32_t exponent) {
    return Seconds(std::int32_t{1} << std::clamp<std::int32_t>(exponent, 0, 30));
}

} // namespace Kivo
