#include "platform/engine/graphics/render_target.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/core/slot.h"

namespace Kivo {
namespace {

constexpr int MaxSide = 16384;
constexpr int Rgb = 3;
constexpr int Rgba = 4;

struct RenderTargetState {
    std::shared_ptr<RenderTarget> active;
};

bool Fits(float start, float length, int side) {
    return start >= 0 && length >= 0 && start + length <= static_cast<float>(side);
}

} // namespace

RenderTarget::RenderTarget(int width, int height) : _image{width, height, Rgba} {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) {
        throw std::invalid_argument("A render target cannot have that size");
    }
    _image.pixels.resize(static_cast<std::size_t>(width) * height * Rgba);
}

const std::shared_ptr<RenderTarget>& RenderTarget::Active() {
    return Slot<RenderTargetState>().active;
}

void RenderTarget::SetActive(std::shared_ptr<RenderTarget> target) {
    Slot<RenderTargetState>().active = std::move(target);
}

std::shared_ptr<Texture> RenderTarget::ReadPixels(const Rect& area) {
    const Texture* source = Active() ? &Active()->_image : nullptr;
    if (!source || !Fits(area.x, area.width, source->width) || !Fits(area.y, area.height, source->height)) {
        throw std::out_of_range("The area does not lie within an active render target");
    }
    const int left = static_cast<int>(area.x);
    const int top = static_cast<int>(area.y);
    Texture copy{static_cast<int>(area.width), static_cast<int>(area.height), Rgb};
    copy.pixels.reserve(static_cast<std::size_t>(copy.width) * copy.height * Rgb);
    for (int y = top; y < top + copy.height; ++y) {
        for (int x = left; x < left + copy.width; ++x) {
            const auto pixel = source->pixels.begin() + (y * source->width + x) * Rgba;
            copy.pixels.insert(copy.pixels.end(), pixel, pixel + Rgb);
        }
    }
    return std::make_shared<Texture>(std::move(copy));
}

} // namespace Kivo
