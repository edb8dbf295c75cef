#include "sdk/extras/text/hindi_corrector.h"

#include <algorithm>
#include <array>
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
constexpr char32_t Nukta = U'\u093C';

struct NuktaLetter {
    char32_t letter;
    char32_t joined;
};

/// The letters that have a one-code-point form with the nukta. Normalised text (NFC) spells U+0958 to U+095F
/// as the letter and U+093C, since they are excluded from composition; decomposed text spells all of them so.
constexpr std::array<NuktaLetter, 10> NuktaLetters{{
    {U'\u0915', U'\u0958'}, // क़
    {U'\u0916', U'\u0959'}, // ख़
    {U'\u0917', U'\u095A'}, // ग़
    {U'\u091C', U'\u095B'}, // ज़
    {U'\u0921', U'\u095C'}, // ड़
    {U'\u0922', U'\u095D'}, // ढ़
    {U'\u092B', U'\u095E'}, // फ़
    {U'\u092F', U'\u095F'}, // य़
    {U'\u0928', U'\u0929'}, // ऩ
    {U'\u0930', U'\u0931'}, // ऱ
}};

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

/// Makes each letter with a nukta one character, so that both spellings move and map alike: a vowel sign
/// or a reph then goes around the whole letter, never between the letter and its nukta.
void JoinNuktas(std::u32string& text) {
    std::size_t kept = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto letter = std::ranges::find(NuktaLetters, text[index], &NuktaLetter::letter);
        if (letter != NuktaLetters.end() && index + 1 < text.size() && text[index + 1] == Nukta) {
            text[kept++] = letter->joined;
            ++index;
        } else {
            text[kept++] = text[index];
        }
    }
    text.resize(kept);
}

/// The glyph table keys य़, and फ़ as the half-letter of a conjunct, with the nukta apart; the other letters
/// with a nukta joined. फ़ before a virama that ends a word, or before the subscript र, keeps the rows of
/// the joined letter.
std::u32string ToTableSpelling(std::u32string_view text) {
    std::u32string spelled;
    spelled.reserve(text.size() + text.size() / 4);
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char32_t character = text[index];
        const bool halfPha = character == U'\u095E' && index + 1 < text.size() && text[index + 1] == Virama &&
                             IsLetterAt(text, index + 2) && text[index + 2] != U'\u0930';
        if (character == U'\u095F' || halfPha) {
            spelled += character == U'\u095F' ? U'\u092F' : U'\u092B';
            spelled += Nukta;
        } else {
            spelled += character;
        }
    }
    return spelled;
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
    JoinNuktas(characters);
    MoveVowelSignsInFront(characters);
    MoveRephsBehind(characters);
    return MapToGlyphs(Text::FromCodePoints(ToTableSpelling(characters)));
}

std::string HindiCorrector::ReplaceFirstOccurrence(std::string Source, std::string_view Find,
                                                   std::string_view Replace) {
    if (const std::size_t place = Source.find(Find); place != std::string::npos) {
        Source.replace(place, Find.size(), Replace);
    }
    return Source;
}

} // namespace Kivo
