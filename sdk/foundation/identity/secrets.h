#pragma once

#include <string>

namespace Kivo {

/// The text of a log line with "***" in place of the device id, which is the login secret, and of the access,
/// Firebase and push tokens. It goes by value, so it also finds the device id under another name, such as an
/// Android id that equals it. Any thread.
std::string MaskSecrets(std::string text);

} // namespace Kivo
