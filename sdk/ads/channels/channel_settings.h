#pragma once

#include "platform/engine/core/slot.h"
#include "sdk/foundation/settings/kivo_settings.h"

namespace Kivo {

/// The settings asset. Without one every id is empty, which the ad SDKs answer with their own failures.
inline const KivoSettings& ChannelSettings() {
    struct Defaults : KivoSettings {};
    const KivoSettings* settings = KivoSettings::Instance();
    return settings ? *settings : Slot<Defaults>();
}

} // namespace Kivo
