#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/data/json.h"

namespace Kivo {

/// Channels run from 0 to 1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    bool operator==(const Color&) const = default;
};

/// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour name such as "red".
std::optional<Color> ParseHtmlColor(std::string_view text);

/// Reads an HTML colour text.
void ReadJson(const Json& json, Color& color);

} // namespace Kivo
