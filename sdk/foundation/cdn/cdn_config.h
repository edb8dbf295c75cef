#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/data/json.h"

namespace Kivo {

/// Where CDNLoader downloads from: a remote JSON object whose members are named like the fields.
struct CDNConfig {
    static constexpr std::string_view CdnConfigRemoteKey = "cdn_config";

    /// The first configuration that could be read in this run. Absent while there is none or it is
    /// unreadable, which is logged and reported as a non-fatal crash. Main thread.
    static std::optional<CDNConfig> Load();

    /// The loader does not consult it.
    bool enable = true;
    /// Fragments to strip from source addresses; only the first that occurs counts.
    std::vector<std::string> replace;
    std::string main;
    std::string fallback;
    /// The loader does not consult it.
    std::int32_t retry = 0;
    /// Seconds for each request; 0 for no limit.
    std::int32_t timeout = 0;
};

void ReadJson(const Json& json, CDNConfig& config);

} // namespace Kivo
