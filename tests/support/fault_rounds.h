#pragma once

#include <cstdlib>

#include "platform/engine/data/text.h"

namespace Kivo::Testing {

/// How often a test repeats a fault at a random moment. `make faults` raises it through KIVO_FAULT_ROUNDS.
inline int FaultRounds() {
    const char* rounds = std::getenv("KIVO_FAULT_ROUNDS");
    return Text::Parse<int>(rounds ? rounds : "").value_or(5);
}

} // namespace Kivo::Testing
