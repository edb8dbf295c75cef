#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/graphics/color.h"

namespace Kivo {

struct TextSpan {
    std::string text;
    Color color;

    bool operator==(const TextSpan&) const = default;
};

/// Cuts a text at its `<color=...>` and `</color>` tags, which may nest. A tag that names no colour or
/// closes nothing stays in the text.
std::vector<TextSpan> ParseColorMarkup(std::string_view text, const Color& baseColor);

} // namespace Kivo
