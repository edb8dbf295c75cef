#pragma once

#include <string>
#include <string_view>

namespace Kivo {

/// Converts Unicode Hindi into the 8-bit glyph encoding of a legacy Devanagari font, whose glyphs sit at
/// Latin code points and are typed in the order in which they are drawn. Meant for labels. Any thread.
class HindiCorrector {
public:
    /// A letter with a nukta gives the same glyphs whether it is one code point (U+0958 to U+095F) or the
    /// letter and U+093C, as normalised (NFC) text spells it. Not idempotent: some glyphs are characters that
    /// the conversion itself replaces.
    static std::string GetCorrectedHindiText(std::string_view unicode_substring);

    static std::string ReplaceFirstOccurrence(std::string Source, std::string_view Find,
                                              std::string_view Replace);
};

} // namespace Kivo
