#include "platform/engine/graphics/texture.h"

#include <stdexcept>
#include <utility>

#include <stb/stb_image.h>

namespace Kivo {
namespace {

constexpr int MaxSide = 4096;

// stb_image knows more formats, whose decoders have no business with bytes from the network.
bool IsPngOrJpeg(std::string_view bytes) {
    return bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8\xFF");
}

} // namespace

std::shared_ptr<Texture> DecodeImage(std::string_view bytes) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const auto size = static_cast<int>(bytes.size());
    auto texture = std::make_shared<Texture>();
    if (!IsPngOrJpeg(bytes) || !std::in_range<int>(bytes.size()) ||
        !stbi_info_from_memory(data, size, &texture->width, &texture->height, nullptr)) {
        throw std::runtime_error("The data is not a PNG or JPEG image");
    }
    if (texture->width > MaxSide || texture->height > MaxSide) {
        throw std::runtime_error("The image is too large");
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, size, &texture->width, &texture->height, nullptr, texture->channels),
        stbi_image_free);
    if (!pixels) {
        throw std::runtime_error("The image is damaged");
    }
    texture->pixels.assign(
        pixels.get(), pixels.get() + std::ptrdiff_t{texture->width} * texture->height * texture->channels);
    return texture;
}

} // namespace Kivo
