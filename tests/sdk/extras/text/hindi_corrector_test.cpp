/*
 * Pins down how HindiCorrector turns Unicode Hindi into the characters of a legacy glyph font.
 * Most tests are tables of input and expected glyphs, covering plain mapping, the reordering of
 * the short i sign and of reph, and words that end in a virama. The last one feeds random
 * fragments, including broken UTF-8, and checks only that the call returns and keeps the number of
 * spaces.
 */
#include "sdk/extras/text/hindi_corrector.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <random>

#include <gtest/gtest.h>

namespace Kivo {
namespace {

struct Case {
    std::string_view text;
    std::string_view glyphs;
};

void ExpectGlyphs(std::initializer_list<Case> cases) {
    for (const Case& row : cases) {
        // The source text is added to the failure message because the glyph strings alone are hard
        // to trace back to a row.
        EXPECT_EQ(HindiCorrector::GetCorrectedHindiText(row.text), row.glyphs) << row.text;
    }
}

// Output must not be mapped again: "त्र=" gives "=¾", where the first "=" is already a glyph and
// only the typed one becomes "¾". Quotes alternate between an opening and a closing glyph, so
// three apostrophes give "^*^".
TEST(HindiCorrector, MapsLettersAndPunctuationInTheOrderOfTheTable) {
    ExpectGlyphs({
        {"", ""},
        {"नमस्ते।", "ueLrsA"},
        {"लक्ष्य", "y{;"},
        {"त्र=", "=¾"},
        {"ण्य.-", ".;-&"},
        {"जगत् में", "txr~ esa"},
        {"'''", "^*^"},
        {"\"ष\"\"", "ß\"kÞß"},
        // A letter with a nukta, as normalised text spells it (the letter and U+093C) and in one code point.
        {"ब\u0921\u093Cा", "cM+k"},
        {"ब\u095Cा", "cM+k"},
        {"\u092F\u093C", ";+"},
        {"\u095F", ";+"},
        {"द\u092B\u093C\u094Dतर", "n¶+rj"},
        {"द\u095E\u094Dतर", "n¶+rj"},
        {"अ\u092B\u093C\u094Dरीका", "vQ+zhdk"},
        {"अ\u095E\u094Dरीका", "vQ+zhdk"},
    });
}

// The glyph "f" is drawn before the letters it belongs to, so "स्थि" becomes "f" followed by
// "LFk". A sign with no letter before it stays where it is.
TEST(HindiCorrector, PutsVowelSignIInFrontOfTheWholeConjunct) {
    ExpectGlyphs({
        {"कि", "fd"},
        {"स्थिति", "fLFkfr"},
        {"इलेक्ट्रिक", "bysfDVªd"},
        {"िकि", "िfd"},
        {"्कि", "~fd"},
        {"\u092B\u093C\u093Fल्म", "fQ+Ye"},
        {"\u095E\u093Fल्म", "fQ+Ye"},
        {"\u091C\u093C\u093Fंदगी", "ft+anxh"},
        {"\u095B\u093Fंदगी", "ft+anxh"},
        {"\u0915\u093C\u093Fस्मत", "fd+Ler"},
        {"\u0958\u093Fस्मत", "fd+Ler"},
    });
}

// The glyph "Z" goes behind the next conjunct and its vowel signs: "कर्मों" gives "d", "e", "ksa"
// and then "Z". At the start of a text there is no letter to carry it, so "र्" stays "j~".
TEST(HindiCorrector, PutsEachRephBehindItsOwnLetterAndVowelSigns) {
    ExpectGlyphs({
        {"कर्के", "ddsZ"},
        {"कर्म कर्मों", "deZ deksaZ"},
        {"कीर्ति", "dhfrZ"},
        {"अर्घ्य", "v?;Z"},
        {"र्के", "j~ds"},
        {"र्के कर्म", "j~ds dj~e"},
        {"मर्\u091C\u093Cी", "et+hZ"},
        {"मर्\u095Bी", "et+hZ"},
        {"\u092B\u093Cर्\u0915\u093C", "Q+d+Z"},
        {"\u095Eर्\u0958", "Q+d+Z"},
        {"अर्\u091C\u093C\u093Fयाँ", "vft+Z;k¡"},
        {"अर्\u095B\u093Fयाँ", "vft+Z;k¡"},
    });
}

// A final "र्" has no following letter in its word, so it must stay "j~" and not move across a
// space or a tag.
TEST(HindiCorrector, LosesNothingWhereAWordEndsInAVirama) {
    ExpectGlyphs({
        {"पुनर्", "iquj~"},
        {"पुनर् कर्म", "iquj~ deZ"},
        {"पुनर्</color>", "iquj~</color>"},
        {"ऊर्क्", "ÅDZ"},
    });
}

TEST(HindiCorrector, EndsAndStaysInBoundsOnMalformedText) {
    constexpr std::array<std::string_view, 11> Pieces{"र", "्",  "र्",    "ि",      "क",     "ो",
                                                      " ", "f", "\xE0", "\u093C", "\u095E"};
    // The fixed seed repeats the same texts on each run. They have 0 to 8 pieces, and "\xE0" opens
    // a three-byte UTF-8 sequence that the pieces may leave unfinished, even at the very end.
    std::mt19937 generator(1);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int piece = 0; piece < round % 9; ++piece) {
            text += Pieces[generator() % Pieces.size()];
        }
        const std::string glyphs = HindiCorrector::GetCorrectedHindiText(text);
        EXPECT_EQ(std::ranges::count(glyphs, ' '), std::ranges::count(text, ' ')) << text;
    }
}

} // namespace
} // namespace Kivo
