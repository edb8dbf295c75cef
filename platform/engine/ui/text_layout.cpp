/*
 * Flattens coloured spans into cells of known width, breaks these into lines, and then either adds
 * up the size or places the glyphs. Measuring and placing share the line breaking, so for the same
 * width they agree on where lines end.
 */
#include "platform/engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/data/text.h"

namespace Kivo {
namespace {

constexpr float BlanksPerTab = 4;

struct Cell {
    char32_t character;
    Color color;
    float width;
};

using Line = std::span<const Cell>;

// Takes in the control characters, line break and tab among them. A no-break space lies above
// U+0020, so no line wraps there.
bool IsBlank(char32_t character) {
    return character <= U' ';
}

float Advance(char32_t character, const FontMetrics& font) {
    if (character == U'\t') {
        return BlanksPerTab * font.advance(U' ');
    }
    return character < U' ' ? 0 : font.advance(character);
}

std::vector<Cell> ToCells(std::span<const TextSpan> text, const FontMetrics& font) {
    std::vector<Cell> cells;
    for (const TextSpan& span : text) {
        for (const char32_t character : Text::ToCodePoints(span.text)) {
            cells.push_back({character, span.color, Advance(character, font)});
        }
    }
    return cells;
}

/// How many cells the first line takes: at least one, and with the blanks or the line break that end it.
std::size_t FirstLineLength(Line cells, float maxWidth) {
    // With cells 10 wide and a maximum of 35, "ab cd" reaches 30 at the blank, which sets
    // wordStart to 3; "c" makes it 40, so the line takes 3 cells.
    std::size_t wordStart = 0;
    float width = 0;
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const Cell& cell = cells[index];
        width += cell.width;
        if (cell.character == U'\n') {
            return index + 1;
        }
        // Blanks may run past the maximum, as BreakLines trims them from the end. The test for
        // index > 0 lets a line narrower than one character still take one, without which
        // BreakLines would loop forever.
        if (IsBlank(cell.character)) {
            wordStart = index + 1;
        } else if (width > maxWidth && index > 0) {
            return wordStart > 0 ? wordStart : index;
        }
    }
    return cells.size();
}

std::vector<Line> BreakLines(Line cells, float maxWidth) {
    std::vector<Line> lines;
    while (!cells.empty()) {
        Line line = cells.first(FirstLineLength(cells, maxWidth));
        cells = cells.subspan(line.size());
        while (!line.empty() && IsBlank(line.back().character)) {
            line = line.first(line.size() - 1);
        }
        // A line that was all blanks is kept as an empty one, so "a\n\nb" has three lines. A line
        // break at the very end adds none.
        lines.push_back(line);
    }
    return lines;
}

float Width(Line line) {
    float width = 0;
    for (const Cell& cell : line) {
        width += cell.width;
    }
    return width;
}

/// The share of the spare room that lies left of the text, and above it.
Vector2 LeadingShare(TextAnchor alignment) {
    // The anchors count row by row: MiddleRight is 5, so column 2 and row 1 give the share (1,
    // 0.5).
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    return Vector2(column, row) / 2.0F;
}

} // namespace

Vector2 MeasureText(std::span<const TextSpan> text, const FontMetrics& font, float maxWidth) {
    const std::vector<Cell> cells = ToCells(text, font);
    Vector2 size{0, 0};
    for (const Line line : BreakLines(cells, maxWidth)) {
        // Rounded up, so that an area of the measured width is not narrower than the line.
        size.x = std::max(size.x, std::ceil(Width(line)));
        size.y += font.lineHeight;
    }
    return size;
}

std::vector<Glyph> PlaceText(std::span<const TextSpan> text, const FontMetrics& font, const Rect& area,
                             TextAnchor alignment) {
    const std::vector<Cell> cells = ToCells(text, font);
    // The lines are views into the cells, which therefore have to stay alive and unchanged.
    const std::vector<Line> lines = BreakLines(cells, area.width);
    const Vector2 share = LeadingShare(alignment);

    std::vector<Glyph> glyphs;
    // Two lines of 20 in a height of 100 leave 60 spare, so middle alignment starts 30 down. Text
    // that is too high makes this negative and starts above the area.
    float y = area.y + share.y * (area.height - static_cast<float>(lines.size()) * font.lineHeight);
    for (const Line line : lines) {
        float x = area.x + share.x * (area.width - Width(line));
        for (const Cell& cell : line) {
            if (!IsBlank(cell.character)) {
                glyphs.push_back({cell.character, cell.color, {x, y}});
            }
            x += cell.width;
        }
        y += font.lineHeight;
    }
    return glyphs;
}

} // namespace Kivo
