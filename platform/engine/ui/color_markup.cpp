/*
 * Cuts marked-up text into spans by consuming it from the front, one tag or one character at a
 * time. A stack of colours follows the nesting, with the base colour at its bottom.
 */
#include "platform/engine/ui/color_markup.h"

#include <optional>

namespace Kivo {
namespace {

constexpr std::string_view OpeningTag = "<color=";
constexpr std::string_view ClosingTag = "</color>";
// Counts the whole tag with both brackets; a longer one is plain text.
constexpr std::size_t MaxTagLength = 32;

/// Takes an opening tag off the front of the text.
std::optional<Color> TakeOpeningTag(std::string_view& text) {
    if (!text.starts_with(OpeningTag)) {
        return std::nullopt;
    }
    const std::size_t end = text.substr(0, MaxTagLength).find('>');
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const auto color = ParseHtmlColor(text.substr(OpeningTag.size(), end - OpeningTag.size()));
    // The text is shortened only for a valid colour, so the caller still sees a rejected tag and
    // copies it.
    if (color) {
        text.remove_prefix(end + 1);
    }
    return color;
}

} // namespace

std::vector<TextSpan> ParseColorMarkup(std::string_view text, const Color& baseColor) {
    std::vector<TextSpan> spans;
    std::vector<Color> colors{baseColor};
    while (!text.empty()) {
        if (const auto color = TakeOpeningTag(text)) {
            colors.push_back(*color);
        } else if (colors.size() > 1 && text.starts_with(ClosingTag)) {
            // The size check above keeps the base colour on the stack, so colors.back() is always
            // valid.
            colors.pop_back();
            text.remove_prefix(ClosingTag.size());
        } else {
            // Compares colours, not tags, so text on both sides of an empty pair of tags shares
            // one span.
            if (spans.empty() || spans.back().color != colors.back()) {
                spans.push_back({"", colors.back()});
            }
            spans.back().text += text.front();
            text.remove_prefix(1);
        }
    }
    return spans;
}

} // namespace Kivo
