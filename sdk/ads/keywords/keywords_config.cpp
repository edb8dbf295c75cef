/*
 * Parses the keyword switch afresh from Firebase Remote Config at each call; nothing is cached
 * here.
 */
#include "sdk/ads/keywords/keywords_config.h"

#include <string>

#include "platform/services/firebase/remote_config.h"
#include "platform/services/services.h"

namespace Kivo {

KeywordsConfig KeywordsConfig::Get() {
    const auto* remoteConfig = Services::Find<IFirebaseRemoteConfig>();
    const std::string text = remoteConfig ? remoteConfig->GetValue(KEY).StringValue() : "";
    // A missing service ends like an empty value, in the default config.
    return text.empty() ? KeywordsConfig() : FromJson<KeywordsConfig>(text);
}

void ReadJson(const Json& json, KeywordsConfig& config) {
    ReadMember(json, "enable", config.enable);
}

} // namespace Kivo
