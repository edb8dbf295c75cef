#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/data/json.h"

namespace Kivo {

/// One experiment group: the collector that its users' agents upload to.
struct KivoAnalyticsExperimentConfig {
    /// As JSON.
    std::string ToString() const;

    std::string groupId;
    std::string baseUrl;
    std::vector<std::string> uploadIpAddress;
    bool enableErrorLog = false;
};

/// The document that lists the groups.
struct KivoAnalyticsExperimentData {
    std::optional<KivoAnalyticsExperimentConfig> GetFirstConfig() const;
    std::optional<KivoAnalyticsExperimentConfig> GetConfig(std::string_view groupId) const;
    std::optional<KivoAnalyticsExperimentConfig> GetRandomConfig() const;
    bool IsGroupExists(std::string_view groupId) const { return GetConfig(groupId).has_value(); }
    std::string ToJson() const;

    bool enable = true;
    std::vector<KivoAnalyticsExperimentConfig> experiments;
};

void ReadJson(const Json& json, KivoAnalyticsExperimentConfig& config);
void ReadJson(const Json& json, KivoAnalyticsExperimentData& data);
void WriteJson(Json& json, const KivoAnalyticsExperimentConfig& config);
void WriteJson(Json& json, const KivoAnalyticsExperimentData& data);

/// Chooses the user's experiment group when the agent starts. Main thread.
class KivoAnalyticsConfigManager {
public:
    static constexpr std::string_view Tag = "[SDK][QEV][EXP]";
    static constexpr std::string_view KEY_KIVO_ANALYTICS_EXP = "kivo_analytics_exp";
    /// The collector's addresses are placeholders that a deployment replaces.
    static constexpr std::string_view DEFAULT_KIVO_ANALYTICS_EXP = R"({
        "enable": true,
        "experiments": [{
            "groupId": "B",
            "baseUrl": "https://collect.kivo.invalid",
            "uploadIpAddress": ["127.0.0.1", "127.0.0.2"],
            "enableErrorLog": false
        }]
    })";

    /// The first group of the remote document, or else one of the default document. Remembers the choice.
    static KivoAnalyticsExperimentConfig GetInitParams();
    /// Absent, without a log line, for a text that cannot be read.
    static std::optional<KivoAnalyticsExperimentData> Parse(std::string_view json);

    static KivoAnalyticsExperimentData DefaultData();
    /// The remembered group of the default document, absent when it has none of that id. Without a
    /// remembered group, a random one.
    static std::optional<KivoAnalyticsExperimentConfig> GetDefaultKivoAnalyticsExpConfig();

    static std::string LocalExperimentGroupId();
    /// Flushes the preferences.
    static void SetLocalExperimentGroupId(std::string_view groupId);
};

} // namespace Kivo
