#pragma once

#include <memory>

#include "platform/engine/core/device.h"
#include "platform/engine/graphics/texture.h"
#include "platform/engine/graphics/vectors.h"

namespace Kivo {

/// A part of a texture.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;
    /// A fraction of the rectangle's size.
    Vector2 pivot{0, 0};
};

} // namespace Kivo
