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
        EXPECT_EQ(HindiCorrector::GetCorrectedHindiText(row.text), row.glyphs) << row.text;
    }
}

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
    });
}

TEST(HindiCorrector, PutsVowelSignIInFrontOfTheWholeConjunct) {
    ExpectGlyphs({
        {"कि", "fd"},
        {"स्थिति", "fLFkfr"},
        {"इलेक्ट्रिक", "bysfDVªd"},
        {"िकि", "िfd"},
        {"्कि", "~fd"},
    });
}

TEST(HindiCorrector, PutsEachRephBehindItsOwnLetterAndVowelSigns) {
    ExpectGlyphs({
        {"कर्के", "ddsZ"},
        {"कर्म कर्मों", "deZ deksaZ"},
        {"कीर्ति", "dhfrZ"},
        {"अर्घ्य", "v?;Z"},
        {"र्के", "j~ds"},
        {"र्के कर्म", "j~ds dj~e"},
    });
}

TEST(HindiCorrector, LosesNothingWhereAWordEndsInAVirama) {
    ExpectGlyphs({
        {"पुनर्", "iquj~"},
        {"पुनर् कर्म", "iquj~ deZ"},
        {"पुनर्</color>", "iquj~</color>"},
        {"ऊर्क्", "ÅDZ"},
    });
}

TEST(HindiCorrector, EndsAndStaysInBoundsOnMalformedText) {
    constexpr std::array<std::string_view, 9> Pieces{"र", "्", "र्", "ि", "क", "ो", " ", "f", "\xE0"};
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
