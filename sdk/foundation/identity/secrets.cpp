/*
 * Swaps each non-empty secret that VXMConfig reports for SecretMask; the callback runs under
 * VXMConfig's lock, so it must not log.
 */
#include "sdk/foundation/identity/secrets.h"

#include "platform/engine/data/text.h"
#include "sdk/foundation/identity/vxm_config.h"

namespace Kivo {

std::string MaskSecrets(std::string text) {
    VXMConfig::ForEachSecret([&text](std::string_view secret) {
        if (!secret.empty() && text.find(secret) != std::string::npos) {
            text = Text::ReplaceAll(text, secret, SecretMask);
        }
    });
    return text;
}

} // namespace Kivo
