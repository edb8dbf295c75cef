/*
 * Decides which collector settings the agent starts with and remembers the chosen group's id.
 * GetInitParams reads the remote document and falls back to the built-in one, where a remembered
 * id, if there is one, takes the place of a random draw. The id is cached in a slot and stored in
 * the preferences, so a later start can find it again. The JSON functions define the format that
 * both documents share.
 */
#include "sdk/analytics/agent/experiment_config.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine/core/log.h"
#include "platform/engine/core/random.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/json_writer.h"
#include "platform/engine/data/preferences.h"
#include "sdk/foundation/firebase/firebase_util.h"
#include "sdk/foundation/helpers/json_parser.h"

namespace Kivo {
namespace {

using Group = KivoAnalyticsExperimentConfig;

constexpr std::string_view GroupIdKey = "LocalExperimentGroupId";

struct ExperimentState {
    std::string _localExperimentGroupId;
};

std::string RemoteDocument() {
    constexpr std::string_view key = KivoAnalyticsConfigManager::KEY_KIVO_ANALYTICS_EXP;
    // The order matters: the remote key is looked up only once Firebase is initialized.
    const bool isThere = FirebaseUtil::IsFirebaseInitialized() && FirebaseUtil::HasRemoteKey(key);
    return isThere ? FirebaseUtil::GetRemoteStringValue(key) : "";
}

} // namespace

std::string KivoAnalyticsExperimentConfig::ToString() const {
    return JsonParser::ToJson(*this);
}

std::optional<Group> KivoAnalyticsExperimentData::GetFirstConfig() const {
    // Hands out a copy, so the result outlives a temporary document such as the one DefaultData
    // returns.
    return experiments.empty() ? std::nullopt : std::optional(experiments.front());
}

std::optional<Group> KivoAnalyticsExperimentData::GetConfig(std::string_view groupId) const {
    // When ids repeat, the first group in the document wins.
    const auto found = std::find_if(experiments.begin(), experiments.end(),
                                    [groupId](const Group& group) { return group.groupId == groupId; });
    return found == experiments.end() ? std::nullopt : std::optional(*found);
}

std::optional<Group> KivoAnalyticsExperimentData::GetRandomConfig() const {
    if (experiments.empty()) {
        return std::nullopt;
    }
    // Relies on Range leaving out its upper bound: with one group, 0 to 1 must give index 0. The
    // test for an empty list comes first because no index would be valid.
    return experiments[Random::Range<std::ptrdiff_t>(0, std::ssize(experiments))];
}

std::string KivoAnalyticsExperimentData::ToJson() const {
    return JsonParser::ToJson(*this);
}

// These names must match the ones in WriteJson, or a document written by ToJson would not read
// back.
void ReadJson(const Json& json, KivoAnalyticsExperimentConfig& config) {
    ReadMember(json, "groupId", config.groupId);
    ReadMember(json, "baseUrl", config.baseUrl);
    ReadMember(json, "uploadIpAddress", config.uploadIpAddress);
    ReadMember(json, "enableErrorLog", config.enableErrorLog);
}

void ReadJson(const Json& json, KivoAnalyticsExperimentData& data) {
    ReadMember(json, "enable", data.enable);
    ReadMember(json, "experiments", data.experiments);
}

void WriteJson(Json& json, const KivoAnalyticsExperimentConfig& config) {
    WriteMember(json, "groupId", config.groupId);
    WriteMember(json, "baseUrl", config.baseUrl);
    WriteMember(json, "uploadIpAddress", config.uploadIpAddress);
    WriteMember(json, "enableErrorLog", config.enableErrorLog);
}

void WriteJson(Json& json, const KivoAnalyticsExperimentData& data) {
    WriteMember(json, "enable", data.enable);
    WriteMember(json, "experiments", data.experiments);
}

Group KivoAnalyticsConfigManager::GetInitParams() {
    const std::optional<KivoAnalyticsExperimentData> remote = Parse(RemoteDocument());
    std::optional<Group> group;
    if (!remote) {
        // Only here does the remembered id count. If it is "C" from an earlier remote document and
        // the default lists only "B", this yields nothing, the fallback below picks "B", and "B"
        // is then remembered instead.
        group = GetDefaultKivoAnalyticsExpConfig();
    } else if (remote->enable) {
        // Absent when the remote list is empty, which leads to the default document's first group.
        group = remote->GetFirstConfig();
    } else {
        // Leaves the group unset, so a disabled remote document gives the default's first group
        // whatever id was remembered.
        Debug::LogWarning(Format("{0} --- #2.2 Analytics EXP Disabled -> using DefaultData", Tag));
    }
    if (!group) {
        // A deployment that empties the default document still gets an agent, and its error reports.
        group = DefaultData().GetFirstConfig().value_or(Group{.groupId = "not_set", .enableErrorLog = true});
    }
    // Runs for every outcome, the "not_set" group included, so the stored id is that of the latest
    // start.
    SetLocalExperimentGroupId(group->groupId);
    return *group;
}

std::optional<KivoAnalyticsExperimentData> KivoAnalyticsConfigManager::Parse(std::string_view json) {
    try {
        return FromJson<KivoAnalyticsExperimentData>(json);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

KivoAnalyticsExperimentData KivoAnalyticsConfigManager::DefaultData() {
    // Parses the constant again on each call and, unlike Parse, lets a JsonError through, so the
    // built-in text must stay readable.
    return FromJson<KivoAnalyticsExperimentData>(DEFAULT_KIVO_ANALYTICS_EXP);
}

std::optional<Group> KivoAnalyticsConfigManager::GetDefaultKivoAnalyticsExpConfig() {
    const std::string remembered = LocalExperimentGroupId();
    return remembered.empty() ? DefaultData().GetRandomConfig() : DefaultData().GetConfig(remembered);
}

std::string KivoAnalyticsConfigManager::LocalExperimentGroupId() {
    std::string& cached = Slot<ExperimentState>()._localExperimentGroupId;
    // Empty means both "not loaded yet" and "nothing stored", so until an id exists each call asks
    // the preferences again.
    if (cached.empty()) {
        cached = Preferences::Instance().GetString(GroupIdKey);
    }
    return cached;
}

void KivoAnalyticsConfigManager::SetLocalExperimentGroupId(std::string_view groupId) {
    // Without this, LocalExperimentGroupId would go on returning the previously cached id until
    // the slot was cleared.
    Slot<ExperimentState>()._localExperimentGroupId = groupId;
    Preferences::Instance().SetString(GroupIdKey, groupId);
    Preferences::Instance().Flush();
}

} // namespace Kivo
