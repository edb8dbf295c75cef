/*
 * Finds A/B test groups among the remote configuration values and sends them on as user
 * properties. Init runs Setup on the shared instance: it passes each remote value to AddParam,
 * which keeps those that parse, and then reports the kept ones in a second loop. TestConfig uses
 * the same parser but only logs, leaving the stored parameters alone.
 */
#include "sdk/analytics/ab_test_manager.h"

#include <exception>
#include <utility>

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "platform/engine/data/value.h"
#include "platform/services/firebase/remote_config.h"
#include "platform/services/services.h"
#include "sdk/analytics/crashlytics_agent.h"
#include "sdk/analytics/kivo_analytics.h"

namespace Kivo {

std::optional<ABParamData> ABParamData::Parse(std::string_view value) {
    Debug::Log(Format("--- ABParamData.Parse: {0}", value));
    try {
        for (const auto& [key, group] : FromJson<ValueMap>(value)) {
            // The first matching key in the map's order wins, and further ones in the same value
            // are ignored. {"kivo_ab_shop": "B"} gives the id "ab_shop" and the group "B".
            if (key.starts_with("kivo_ab")) {
                return ABParamData{GetItemKey(key), group.ToString(), std::string(value)};
            }
        }
    } catch (const JsonError& error) {
        const std::string report =
            Format("[AB] --- Parse AB Param Error -> Value: {0}\n{1}", value, error.what());
        CrashlyticsAgent::LogException(report);
        Debug::Log(report);
    }
    return std::nullopt;
}

// Cuts by length without checking what the prefix says. Taking the size of the truncated text
// keeps remove_prefix within a key shorter than the 5 characters of "kivo_". What remains is then
// limited to PARAM_NAME_LENGTH.
std::string ABParamData::GetItemKey(std::string_view raw) {
    constexpr std::size_t prefixLength = std::string_view("kivo_").size();
    raw.remove_prefix(Text::Truncate(raw, prefixLength).size());
    return std::string(Text::Truncate(raw, PARAM_NAME_LENGTH));
}

std::string ABParamData::ToString() const {
    return id + " : " + group;
}

void ABTestManager::Init() {
    try {
        Slot<ABTestManager>().Setup();
    } catch (const std::exception& error) {
        // An exception ends the set-up at that point; properties already sent stay sent.
        CrashlyticsAgent::LogException(error);
        Debug::LogError(DescribeException(error));
    }
}

void ABTestManager::TestConfig(std::string_view json) {
    const std::optional<ABParamData> param = ABParamData::Parse(json);
    if (!param) {
        Debug::LogError(Format("Could not parse config: {0}", json));
        return;
    }
    Debug::Log("ID: <color=#88ff00>" + param->id + "</color>");
    Debug::Log("Group: <color=#88ff00>" + param->group + "</color>");
    Debug::Log("Value: <color=#88ff00>" + param->value + "</color>");
}

void ABTestManager::Setup() {
    Debug::Log("[AB] --- <color=#88ff00>ABTest Init</color>");
    // The instance is shared between calls, so without this a second Init would report the groups
    // of the earlier fetch again.
    _params.clear();
    auto& remoteConfig = Services::Get<IFirebaseRemoteConfig>();
    const std::vector<std::string> keys = remoteConfig.Keys();
    Debug::Log(Format("[AB] --- remoteConfig Counts: {0}", keys.size()));

    for (const std::string& key : keys) {
        const std::string value = remoteConfig.GetValue(key).StringValue();
        Debug::Log(Format("[AB] --- raw config: [{0}] : {1}", key, value));
        AddParam(value);
    }
    for (const ABParamData& param : _params) {
        KivoAnalytics::Instance().SetUserProperty(param.id, param.group);
        Debug::Log("[AB] --- Add AB Param " + param.ToString());
    }
}

void ABTestManager::AddParam(std::string_view value) {
    // Most remote values need not be JSON, and parsing one that is not would file a crash report.
    // This text search lets through just those that mention an A/B key; Parse then decides whether
    // it really is a top-level key.
    if (value.find("kivo_ab_") == std::string_view::npos) {
        return;
    }
    if (std::optional<ABParamData> param = ABParamData::Parse(value)) {
        _params.push_back(std::move(*param));
    }
}

} // namespace Kivo
