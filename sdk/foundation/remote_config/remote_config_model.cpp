/*
 * Stores configuration texts by key and mirrors them, with a time stamp, as one JSON text in the
 * preferences. A default becomes the current text only while configs has none for its key, whereas
 * fetched texts overwrite whatever is there. Reads go through TextOf. The table of defaults is not
 * part of the JSON, so it starts empty in each run.
 */
#include "sdk/foundation/remote_config/remote_config_model.h"

#include "platform/engine/data/preferences.h"
#include "sdk/foundation/helpers/time_util.h"
#include "sdk/foundation/logging/log.h"
#include "sdk/foundation/remote_config/remote_config_manager.h"

namespace Kivo {

RemoteConfigModel RemoteConfigModel::LoadOrCreate() {
    const std::string saved = Preferences::Instance().GetString(SaveKey);
    return JsonParser::ToObject<RemoteConfigModel>(saved).value_or(RemoteConfigModel());
}

void RemoteConfigModel::SetDefaultConfig(const std::string& key, const std::string& value) {
    _defConfigs[key] = value;
    if (!HasKey(key)) {
        SetConfigValue(key, value);
    }
}

void RemoteConfigModel::SetConfigValue(const std::string& key, const std::string& value) {
    configs[key] = value;
    Save();
}

void RemoteConfigModel::UpdateConfigs(const RemoteTexts& updates) {
    for (const auto& [key, text] : updates) {
        configs[key] = text;
    }
    Save(/*forceSave=*/true);
}

void RemoteConfigModel::Save(bool forceSave) {
    const Seconds now = Clock::RealTime();
    // A save at 10.0 makes an unforced one at 12.0 return here, while one at 12.1 writes. The
    // skipped text stays in configs and goes out with the next save that does write.
    if (!forceSave && now - _lastSavedTime <= SaveInterval) {
        return;
    }
    _lastSavedTime = now;
    last_modified = TimeUtil::GetCurrentTimeStamp();
    Preferences::Instance().SetString(SaveKey, JsonParser::ToJson(*this));
}

std::string_view RemoteConfigModel::TextOf(std::string_view key) const {
    const RemoteTexts& texts = HasKey(key) ? configs : _defConfigs;
    const auto found = texts.find(key);
    // An empty text counts as missing, and one in configs still hides a default that has text.
    if (found == texts.end() || found->second.empty()) {
        Log::E(RemoteConfigManager::Tag, " --- Remote Key {0} has never been registered.", key);
        return {};
    }
    return found->second;
}

void ReadJson(const Json& json, RemoteConfigModel& model) {
    ReadMember(json, "configs", model.configs);
    ReadMember(json, "last_modified", model.last_modified);
}

void WriteJson(Json& json, const RemoteConfigModel& model) {
    WriteMember(json, "configs", model.configs);
    WriteMember(json, "last_modified", model.last_modified);
}

} // namespace Kivo
