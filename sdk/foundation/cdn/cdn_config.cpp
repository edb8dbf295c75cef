/*
 * Reads the download configuration from Firebase remote config and keeps the first one found for
 * later callers.
 */
#include "sdk/foundation/cdn/cdn_config.h"

#include <exception>

#include "platform/engine/core/slot.h"
#include "sdk/foundation/firebase/firebase_util.h"
#include "sdk/foundation/logging/log.h"

namespace Kivo {

std::optional<CDNConfig> CDNConfig::Load() {
    struct State {
        std::optional<CDNConfig> _config;
    };
    std::optional<CDNConfig>& config = Slot<State>()._config;
    // Only a filled value ends the search. After an absent or unreadable configuration the next
    // call tries again, so one that arrives later is still picked up.
    if (!config) {
        try {
            config = FirebaseUtil::GetRemoteConfig<CDNConfig>(CdnConfigRemoteKey);
        } catch (const std::exception& error) {
            Log::E(Format("Cannot read {0}: {1}", CdnConfigRemoteKey, error.what()));
            FirebaseUtil::LogException(error);
        }
    }
    // Hands out a copy, so a caller's changes do not reach the kept value.
    return config;
}

void ReadJson(const Json& json, CDNConfig& config) {
    ReadMember(json, "enable", config.enable);
    ReadMember(json, "replace", config.replace);
    ReadMember(json, "main", config.main);
    ReadMember(json, "fallback", config.fallback);
    ReadMember(json, "retry", config.retry);
    ReadMember(json, "timeout", config.timeout);
}

} // namespace Kivo
