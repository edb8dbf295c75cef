#pragma once

#include <memory>

#include "platform/engine/core/device.h"
#include "platform/engine/graphics/texture.h"

namespace Kivo {

/// An RGBA image that a camera draws into. It has no depth buffer. Main thread.
class RenderTarget {
public:
    /// Throws std::invalid_argument unless both sides are between 1 and 16384 pixels.
    RenderTarget(int width, int height);

    Texture& Image() { return _image; }

    /// The target that ReadPixels reads; null when there is none.
    static const std::shared_ptr<RenderTarget>& Active();
    static void SetActive(std::shared_ptr<RenderTarget> target);

    /// A new RGB texture with an area of the active target, cut down to whole pixels.
    /// Throws std::out_of_range unless a target is active and the area lies within it.
    static std::shared_ptr<Texture> ReadPixels(const Rect& area);

private:
    Texture _image;
};

} // namespace Kivo
