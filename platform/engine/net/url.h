#pragma once

#include <string>
#include <string_view>

namespace Kivo::Url {

/// Escapes a text as a form value: a space becomes "+", and every byte other than a letter, a digit or one
/// of "-_.~" becomes "%XX".
std::string Escape(std::string_view text);

} // namespace Kivo::Url
