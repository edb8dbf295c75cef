#include "sdk/extras/text/hindi_corrector.h"

#include <algorithm>
#include <utility>

#include "platform/engine/data/text.h"
#include "sdk/extras/text/hindi_glyph_table.h"

namespace Kivo {
namespace {

constexpr char32_t VowelSignI = U'\u093F';
constexpr char32_t Virama = U'\u094D';
constexpr std::u32string_view Reph = U"\u0930\u094D";
constexpr std::u32string_view Matras = U"ािीुूृेैोौं:ँॅ";
constexpr char32_t VowelSignIGlyph = U'f';
constexpr char32_t RephGlyph = U'Z';

bool IsLetterAt(std::u32string_view text, std::size_t index) {
    const char32_t character = index < text.size() ? text[index] : U' ';
    return (character >= U'\u0904' && character <= U'\u0939') ||
           (character >= U'\u0958' && character <= U'\u0961');
}

std::string AlternateQuotes(std::string text, std::string_view quote, std::string_view opening,
                            std::string_view closing) {
    while (text.find(quote) != std::string::npos) {
        text = HindiCorrector::ReplaceFirstOccurrence(std::move(text), quote, opening);
        text = HindiCorrector::ReplaceFirstOccurrence(std::move(text), quote, closing);
    }
    return text;
}

/// Where the conjunct begins whose last letter is at `last`. Each half-letter is a letter and a virama.
std::size_t ConjunctStart(std::u32string_view text, std::size_t last) {
    std::size_t start = last;
    while (start >= 2 && text[start - 1] == Virama) {
        start -= 2;
    }
    return start;
}

/// A sign that begins the text has nothing to go in front of, and stays.
void MoveVowelSignsInFront(std::u32string& text) {
    for (std::size_t sign = 1; sign < text.size(); ++sign) {
        if (text[sign] == VowelSignI) {
            text.erase(sign, 1);
            text.insert(ConjunctStart(text, sign - 1), 1, VowelSignIGlyph);
        }
    }
}

/// The index behind what carries a reph: the letter at `letter`, one joined to it, and their vowel signs.
std::size_t CarrierEnd(std::u32string_view text, std::size_t letter) {
    std::size_t end = letter + 1;
    if (end < text.size() && text[end] == Virama) {
        end += IsLetterAt(text, end + 1) ? 2 : 1;
    }
    return std::min(text.find_first_not_of(Matras, end), text.size());
}

/// A reph that begins the text stays, and so does every later one.
void MoveRephsBehind(std::u32string& text) {
    std::size_t reph = text.find(Reph);
    while (reph != 0 && reph != std::u32string::npos) {
        const std::size_t letter = reph + Reph.size();
        if (IsLetterAt(text, letter)) {
            text.insert(CarrierEnd(text, letter), 1, RephGlyph);
            text.erase(reph, Reph.size());
            reph = text.find(Reph, reph);
        } else {
            reph = text.find(Reph, letter);
        }
    }
}

std::string MapToGlyphs(std::string text) {
    for (const HindiGlyphRow& row : HindiGlyphTable) {
        if (text.find(row.hindi_letters) != std::string::npos) {
            text = Text::ReplaceAll(text, row.hindi_letters, row.replace_letters);
        }
    }
    return text;
}

} // namespace

std::string HindiCorrector::GetCorrectedHindiText(std::string_view unicode_substring) {
    std::string text = AlternateQuotes(std::string(unicode_substring), "'", "^", "*");
    text = AlternateQuotes(std::move(text), "\"", "ß", "Þ");

    std::u32string characters = Text::ToCodePoints(text);
    MoveVowelSignsInFront(characters);
    MoveRephsBehind(characters);
    return MapToGlyphs(Text::FromCodePoints(characters));
}

std::string HindiCorrector::ReplaceFirstOccurrence(std::string Source, std::string_view Find,
                                                   std::string_view Replace) {
    if (const std::size_t place = Source.find(Find); place != std::string::npos) {
        Source.replace(place, Find.size(), Replace);
    }
    return Source;
}

} // namespace Kivo
