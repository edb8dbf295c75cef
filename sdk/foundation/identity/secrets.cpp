#include "sdk/foundation/identity/secrets.h"

#include "platform/engine/data/text.h"
#include "sdk/foundation/identity/vxm_config.h"

namespace Kivo {

std::string MaskSecrets(std::string text) {
    for (const auto read : {VXMConfig::VXM_DEVICE_ID, VXMConfig::VXM_AUTH_TOKEN,
                            VXMConfig::FIREBASE_AUTH_TOKEN, VXMConfig::FIREBASE_PUSH_TOKEN}) {
        if (const std::string secret = read(); !secret.empty() && text.find(secret) != std::string::npos) {
            text = Text::ReplaceAll(text, secret, SecretMask);
        }
    }
    return text;
}

} // namespace Kivo
