#pragma once

#include <functional>
#include <span>
#include <vector>

#include "platform/engine/core/device.h"
#include "platform/engine/graphics/vectors.h"
#include "platform/engine/ui/color_markup.h"
#include "platform/engine/ui/widgets.h"

/// Lines end at "\n" and wrap at blanks; a word that is wider than a line is cut. A tab is four blanks wide.
namespace Kivo {

/// What the host knows of one font at one size.
struct FontMetrics {
    float lineHeight = 0;
    std::function<float(char32_t)> advance;
};

struct Glyph {
    char32_t character;
    Color color;
    /// The top left corner of its cell in the line.
    Vector2 position;
};

/// The room that the text takes when no line is wider than `maxWidth`; none for an empty text.
Vector2 MeasureText(std::span<const TextSpan> text, const FontMetrics& font, float maxWidth);

/// The visible characters of the text, wrapped to the width of the area and aligned in it.
std::vector<Glyph> PlaceText(std::span<const TextSpan> text, const FontMetrics& font, const Rect& area,
                             TextAnchor alignment);

} // namespace Kivo
