#pragma once

#include <string>
#include <string_view>

namespace Kivo {

inline constexpr std::string_view SecretMask = "***";

/// The text of a log line with SecretMask in place of the device id, which is the login secret, and of the
/// access, Firebase and push tokens. It goes by value, so it also finds the device id under another name,
/// such as an Android id that equals it. Any thread.
std::string MaskSecrets(std::string text);

} // namespace Kivo
