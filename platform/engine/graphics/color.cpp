#include "platform/engine/graphics/color.h"

#include <array>
#include <charconv>
#include <utility>

#include "platform/engine/data/text.h"

namespace Kivo {
namespace {

constexpr std::pair<std::string_view, std::string_view> NamedColors[] = {
    {"black", "#000"},   {"blue", "#00f"},  {"cyan", "#0ff"},    {"gray", "#808080"},   {"green", "#008000"},
    {"grey", "#808080"}, {"lime", "#0f0"},  {"magenta", "#f0f"}, {"orange", "#ffa500"}, {"purple", "#800080"},
    {"red", "#f00"},     {"white", "#fff"}, {"yellow", "#ff0"},
};

std::optional<Color> ParseDigits(std::string_view digits) {
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    const std::size_t width = digits.size() > 4 ? 2 : 1;
    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t index = 0; index < digits.size() / width; ++index) {
        const char* first = digits.data() + index * width;
        unsigned level = 0;
        if (std::from_chars(first, first + width, level, 16).ptr != first + width) {
            return std::nullopt;
        }
        channels[index] = static_cast<float>(level) / (width == 2 ? 255.0F : 15.0F);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.starts_with('#')) {
        return ParseDigits(text.substr(1));
    }
    const std::string wanted = Text::ToLower(text);
    for (const auto& [name, hex] : NamedColors) {
        if (name == wanted) {
            return ParseHtmlColor(hex);
        }
    }
    return std::nullopt;
}

void ReadJson(const Json& json, Color& color) {
    const auto parsed = ParseHtmlColor(JsonText(json));
    if (!parsed) {
        throw JsonError("expected a colour such as \"#RRGGBB\"");
    }
    color = *parsed;
}

} // namespace Kivo
