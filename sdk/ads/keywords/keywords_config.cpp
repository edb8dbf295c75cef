#include "sdk/ads/keywords/keywords_config.h"

#include <string>

#include "REMOTECONFIG"
#include "platform/services/services.h"

namespace Kivo {

KeywordsConfig KeywordsConfig::Get() {
    auto* remoteConfig = Services::Find<IRemoteConfig>();
    const std::string text = remoteConfig ? remoteConfig->GetString(KEY) : "";
    return text.empty() ? KeywordsConfig() : FromJson<KeywordsConfig>(text);
}

void ReadJson(const Json& json, KeywordsConfig& config) {
    ReadMember(json, "enable", config.enable);
}

} // namespace Kivo
