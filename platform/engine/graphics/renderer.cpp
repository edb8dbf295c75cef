#include "platform/engine/graphics/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/core/slot.h"

namespace Kivo {
namespace {

struct RendererState {
    Renderer headless;
    Renderer* host = nullptr;
};

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(channel > 0 ? std::lround(std::min(channel, 1.0F) * 255) : 0);
}

} // namespace

Renderer& Renderer::Current() {
    auto& state = Slot<RendererState>();
    return state.host ? *state.host : state.headless;
}

void Renderer::SetCurrent(Renderer* renderer) {
    Slot<RendererState>().host = renderer;
}

FontMetrics Renderer::Measure(const TextWidget& text) {
    return {text.fontSize, [width = text.fontSize / 2](char32_t) { return width; }};
}

void Renderer::DrawImage(Texture& image, const Color& background) {
    const std::array pixel{ToByte(background.r), ToByte(background.g), ToByte(background.b),
                           ToByte(background.a)};
    for (std::size_t index = 0; index < image.pixels.size(); ++index) {
        image.pixels[index] = pixel[index % pixel.size()];
    }
}

} // namespace Kivo
