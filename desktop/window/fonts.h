#pragma once

#include <map>
#include <string>
#include <utility>

#include "desktop/window/surface.h"
#include "platform/engine/ui/text_layout.h"

namespace Kivo {

/// One TrueType font at one size. Characters are rasterised in pages of 256, as texts come to use them.
class Font {
public:
    /// `file` is the font's bytes, and outlives it.
    Font(Surface& surface, std::string& file, int size) : _surface(surface), _file(file), _size(size) {}

    FontMetrics Metrics();
    void Draw(ImDrawList& list, const Glyph& glyph, ImU32 color);

private:
    const ImFont& PageOf(ImWchar character);

    Surface& _surface;
    std::string& _file;
    int _size;
    std::map<int, ImFontAtlas> _pages;
};

/// The window's own font and the packed ones that texts name. A packed font that is missing or no TrueType
/// file is one warning, and the window's own takes its place.
class Fonts {
public:
    /// Throws std::runtime_error when the window's own font cannot be read.
    explicit Fonts(Surface& surface);

    Font& Of(const TextWidget& text);
    /// An empty name is the window's own font.
    Font& Get(const std::string& name, float size);

private:
    std::string& FileOf(const std::string& name);

    Surface& _surface;
    /// Empty for a font that could not be loaded.
    std::map<std::string, std::string> _files;
    std::map<std::pair<std::string, int>, Font> _fonts;
};

} // namespace Kivo
