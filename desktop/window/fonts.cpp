#include "desktop/window/fonts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include <stb_truetype.h>

#include "platform/engine/core/log.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/resources.h"

namespace Kivo {
namespace {

constexpr int PageSize = 256;
constexpr float MinSize = 4;
constexpr float MaxSize = 128;
constexpr float LineSpacing = 1.2F;
constexpr ImWchar Substitute = '?';

ImWchar Narrow(char32_t character) {
    return character <= IM_UNICODE_CODEPOINT_MAX ? static_cast<ImWchar>(character) : Substitute;
}

std::uint64_t BigEndian(std::string_view bytes) {
    std::uint64_t number = 0;
    for (const char byte : bytes) {
        number = number << 8 | static_cast<unsigned char>(byte);
    }
    return number;
}

/// Whether the file holds every table that its directory lists. The rasteriser reads them unchecked.
bool IsComplete(std::string_view file) {
    constexpr std::size_t HeaderSize = 12;
    constexpr std::size_t EntrySize = 16;
    if (file.size() < HeaderSize) {
        return false;
    }
    std::string_view entry = file.substr(HeaderSize);
    for (auto left = BigEndian(file.substr(4, 2)); left > 0; --left, entry.remove_prefix(EntrySize)) {
        // An entry ends with the table's offset and length.
        if (entry.size() < EntrySize ||
            BigEndian(entry.substr(8, 4)) + BigEndian(entry.substr(12, 4)) > file.size()) {
            return false;
        }
    }
    return true;
}

/// Dear ImGui aborts on a file that is no font, and on a page that has not even a blank.
bool IsTrueType(const std::string& file) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    stbtt_fontinfo info;
    return IsComplete(file) && stbtt_GetFontOffsetForIndex(bytes, 0) == 0 &&
           stbtt_InitFont(&info, bytes, 0) != 0 && stbtt_FindGlyphIndex(&info, ' ') != 0;
}

std::string LoadPackedFont(const std::string& name) {
    auto file = Resources::LoadText(name);
    if (!file) {
        file = Resources::LoadText(name + ".ttf");
    }
    if (!file || !IsTrueType(*file)) {
        Debug::LogWarning(Format("The font \"{}\" is missing or no TrueType file", name));
        return "";
    }
    return std::move(*file);
}

} // namespace

FontMetrics Font::Metrics() {
    return {std::round(static_cast<float>(_size) * LineSpacing), [this](char32_t character) {
                return PageOf(Narrow(character)).GetCharAdvance(Narrow(character));
            }};
}

void Font::Draw(ImDrawList& list, const Glyph& glyph, ImU32 color) {
    const ImWchar character = Narrow(glyph.character);
    const ImFont& page = PageOf(character);
    const float leading = page.FontSize * (LineSpacing - 1) / 2;
    list.PushTextureID(page.ContainerAtlas->TexID);
    page.RenderChar(&list, page.FontSize, {glyph.position.x, glyph.position.y + leading}, color, character);
    list.PopTextureID();
}

const ImFont& Font::PageOf(ImWchar character) {
    const int first = character / PageSize * PageSize;
    ImFontAtlas& atlas = _pages[first];
    if (atlas.Fonts.empty()) {
        // In every page the substitute, or else the blank, stands for the characters that the font lacks.
        const auto from = static_cast<ImWchar>(std::max(first, 1));
        const auto to = static_cast<ImWchar>(first + PageSize - 1);
        const std::array<ImWchar, 7> ranges{' ', ' ', Substitute, Substitute, from, to, 0};
        ImFontConfig config;
        config.FontDataOwnedByAtlas = false;
        config.OversampleH = 1;
        config.PixelSnapH = true;
        atlas.AddFontFromMemoryTTF(_file.data(), static_cast<int>(_file.size()), static_cast<float>(_size),
                                   &config, ranges.data());
        _surface.Upload(atlas);
        atlas.ClearInputData();
    }
    return *atlas.Fonts.front();
}

Fonts::Fonts(Surface& surface) : _surface(surface) {
    _files[""] = Files::Read(KIVO_WINDOW_FONT).value_or("");
    if (!IsTrueType(_files[""])) {
        throw std::runtime_error("Cannot read the font " KIVO_WINDOW_FONT);
    }
}

Font& Fonts::Of(const TextWidget& text) {
    if (const auto* plain = dynamic_cast<const UIText*>(&text)) {
        return Get(plain->Font(), text.fontSize);
    }
    const auto* sdf = dynamic_cast<const SdfText*>(&text);
    return Get(sdf ? sdf->FontAsset() : "", text.fontSize);
}

Font& Fonts::Get(const std::string& name, float size) {
    const int pixels = static_cast<int>(size > MinSize ? std::min(size, MaxSize) : MinSize);
    return _fonts.try_emplace({name, pixels}, _surface, FileOf(name), pixels).first->second;
}

std::string& Fonts::FileOf(const std::string& name) {
    const auto [entry, added] = _files.try_emplace(name);
    if (added) {
        entry->second = LoadPackedFont(name);
    }
    return entry->second.empty() ? _files[""] : entry->second;
}

} // namespace Kivo
