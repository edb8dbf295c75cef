#pragma once

#include <string>
#include <string_view>

/// The case of letters in every script; of ASCII alone on a system without Unicode tables. Any thread.
namespace Kivo::LetterCase {

bool IsUpper(char32_t character);
char32_t ToUpper(char32_t character);
char32_t ToLower(char32_t character);

/// Equal for texts that differ only in case.
std::string Fold(std::string_view text);

} // namespace Kivo::LetterCase
