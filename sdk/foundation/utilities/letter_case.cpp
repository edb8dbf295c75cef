/*
 * Answers questions about letter case through one shared locale, and folds texts by raising each
 * code point to upper case.
 */
#include "sdk/foundation/utilities/letter_case.h"

#include <algorithm>
#include <locale>
#include <stdexcept>

#include "platform/engine/data/text.h"

namespace Kivo::LetterCase {
namespace {

const std::locale& UnicodeLocale() {
    // Built once, on first use, and only read afterwards. A named locale that the system lacks
    // throws, and the classic one then takes over.
    static const std::locale locale = [] {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    return locale;
}

} // namespace

bool IsUpper(char32_t character) {
    return std::isupper(static_cast<wchar_t>(character), UnicodeLocale());
}

char32_t ToUpper(char32_t character) {
    return static_cast<char32_t>(std::toupper(static_cast<wchar_t>(character), UnicodeLocale()));
}

char32_t ToLower(char32_t character) {
    return static_cast<char32_t>(std::tolower(static_cast<wchar_t>(character), UnicodeLocale()));
}

std::string Fold(std::string_view text) {
    // Works on code points because a letter outside ASCII takes several bytes in UTF-8.
    std::u32string characters = Text::ToCodePoints(text);
    std::ranges::transform(characters, characters.begin(), ToUpper);
    return Text::FromCodePoints(characters);
}

} // namespace Kivo::LetterCase
