#pragma once

#include <string>
#include <utility>

#include "platform/engine/core/log.h"
#include "sdk/foundation/identity/secrets.h"

namespace Kivo {

/// For every line that shows an identifier, a property or event parameters: the device id travels as all
/// three, and it is the login secret.
inline void LogMasked(std::string line, LogType type = LogType::Log) {
    Debug::Write(type, MaskSecrets(std::move(line)));
}

} // namespace Kivo
