#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Kivo {

/// An image in memory: rows from the top, with 8 bits for each channel.
struct Texture {
    int width = 0;
    int height = 0;
    /// 3 for RGB, 4 for RGBA.
    int channels = 4;
    std::vector<std::uint8_t> pixels;
};

/// Decodes a PNG or JPEG file to RGBA. Any thread. Throws std::runtime_error for anything else, and for an
/// image of more than 4096 by 4096 pixels, which a small phone has no memory for.
std::shared_ptr<Texture> DecodeImage(std::string_view bytes);

} // namespace Kivo
