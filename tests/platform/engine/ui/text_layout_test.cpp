/*
 * Checks colour markup, line breaking, measuring and alignment with a fixed font of 8 by 20 per
 * character. The markup parser turns a text into coloured spans, and the layout turns spans into
 * positioned glyphs. Wrapped runs both and writes the glyphs back as text, so that a case reads as
 * its expected lines.
 */
#include "platform/engine/ui/text_layout.h"

#include <gmock/gmock.h>

#include "platform/engine/data/text.h"
#include "tests/support/finger.h"

namespace Kivo::Testing {
namespace {

constexpr Color White{1, 1, 1, 1};
constexpr Color Red{1, 0, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

/// The text as it falls on a grid that is `columns` characters wide, with "|" between the lines.
std::string Wrapped(std::string_view text, int columns) {
    const Rect area{0, 0, 8.0F * static_cast<float>(columns), 0};
    std::vector<std::u32string> lines;
    for (const Glyph& glyph :
         PlaceText(ParseColorMarkup(text, White), Finger::FixedFont(), area, TextAnchor::UpperLeft)) {
        // A glyph's position gives its row and column. Rows skipped on the way stay as empty
        // lines, and skipped columns become blanks. This relies on glyphs that come in reading
        // order, as a resize to a smaller size would cut text off.
        lines.resize(static_cast<std::size_t>(glyph.position.y / 20) + 1);
        lines.back().resize(static_cast<std::size_t>(glyph.position.x / 8), U' ');
        lines.back() += glyph.character;
    }
    std::string joined;
    for (const std::u32string& line : lines) {
        joined += "|" + Text::FromCodePoints(line);
    }
    return joined.erase(0, 1);
}

TEST(ColorMarkupTest, TagsNestAndMayStayOpen) {
    EXPECT_EQ(
        ParseColorMarkup("a<color=#FF0000>b<color=blue>c</color>d</color>e<color=#F00>f", White),
        (std::vector<TextSpan>{{"a", White}, {"b", Red}, {"c", Blue}, {"d", Red}, {"e", White}, {"f", Red}}));
}

TEST(ColorMarkupTest, BrokenTagsAreText) {
    for (const char* text : {"1 < 2", "</color>", "<color=#GG0000>a</color>", "<color=#FF0000", "<color=>"}) {
        // The whole input must come back as one span, so a closing tag whose opening tag is broken
        // is text as well.
        EXPECT_EQ(ParseColorMarkup(text, White), (std::vector<TextSpan>{{text, White}}));
    }
}

TEST(TextLayoutTest, BreaksLines) {
    const struct {
        const char* text;
        int columns;
        const char* lines;
    } cases[] = {
        {"one two three", 7, "one two|three"},
        {"one two three", 6, "one|two|three"},
        {"id 0123456789", 4, "id|0123|4567|89"},
        {"a\n\n\tb", 8, "a||    b"},
        {"<color=red>one</color> two", 7, "one two"},
        {"äöüß", 2, "äö|üß"},
        {"ab", 0, "a|b"},
    };
    for (const auto& [text, columns, lines] : cases) {
        EXPECT_EQ(Wrapped(text, columns), lines);
    }
}

TEST(TextLayoutTest, MeasuresAndAlignsWithoutTheBlanksAtALinesEnd) {
    const std::vector<TextSpan> text{{"abcd ef\n", White}};
    // Five columns hold "abcd" and a blank that does not count: 4 * 8 = 32. The final line break
    // adds no third line.
    EXPECT_EQ(MeasureText(text, Finger::FixedFont(), 40), Vector2(32, 40));

    const auto first = [&](TextAnchor anchor) {
        return PlaceText(text, Finger::FixedFont(), {100, 200, 40, 100}, anchor).front().position;
    };
    // The block of 32 by 40 is centred in 40 by 100: 100 + 8 / 2 = 104 and 200 + 60 / 2 = 230.
    EXPECT_EQ(first(TextAnchor::MiddleCenter), Vector2(104, 230));
    EXPECT_EQ(first(TextAnchor::UpperRight), Vector2(108, 200));
    EXPECT_EQ(first(TextAnchor::LowerLeft), Vector2(100, 260));
}

} // namespace
} // namespace Kivo::Testing
