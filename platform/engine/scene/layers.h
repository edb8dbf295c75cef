#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Kivo {

/// The numbered layers that scene objects are sorted into. Layer 0 is "Default", and the game names the
/// others. Main thread.
class Layers {
public:
    static constexpr int Count = 32;

    /// Throws std::out_of_range for a number that is no layer.
    static void SetName(int layer, std::string name);
    /// Throws std::invalid_argument when no layer has the name.
    static int NameToLayer(std::string_view name);
};

/// A set of layers, one bit for each.
struct LayerMask {
    std::uint32_t value = 0;
};

} // namespace Kivo
