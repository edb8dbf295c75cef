#pragma once

#include "platform/engine/graphics/color.h"
#include "platform/engine/graphics/texture.h"
#include "platform/engine/ui/text_layout.h"

namespace Kivo {

/// What the engine asks of the host's drawing between two frames. Main thread.
/// This base serves a headless run: it estimates text sizes and draws nothing but the background.
class Renderer {
public:
    virtual ~Renderer() = default;

    static Renderer& Current();
    /// The host's renderer, which it takes back with null before that goes.
    static void SetCurrent(Renderer* renderer);

    virtual FontMetrics Measure(const TextWidget& text);

    /// Draws the screen's widgets over the background into an RGBA image.
    virtual void DrawImage(Texture& image, const Color& background);
};

} // namespace Kivo
