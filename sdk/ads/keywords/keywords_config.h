#pragma once

#include <string_view>

#include "platform/engine/data/json.h"

namespace Kivo {

/// The remote switch of the ad-network keywords.
struct KeywordsConfig {
    static constexpr std::string_view KEY = "keywords_config";

    /// Asks Firebase Remote Config itself, not the remote-configuration manager. An empty or missing value
    /// is off; one that is no JSON object throws JsonError.
    static KeywordsConfig Get();
    static bool Enabled() { return Get().enable; }

    bool enable = false;
};

void ReadJson(const Json& json, KeywordsConfig& config);

} // namespace Kivo
