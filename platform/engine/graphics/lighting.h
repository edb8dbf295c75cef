#pragma once

#include "platform/engine/core/slot.h"
#include "platform/engine/graphics/color.h"

namespace Kivo {

/// The light that a host draws the scene's surfaces in. Main thread.
struct Lighting {
    static Lighting& Current() { return Slot<Lighting>(); }

    Color ambientLight{1, 1, 1, 1};
};

} // namespace Kivo
