#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/clock.h"
#include "sdk/foundation/helpers/json_parser.h"
#include "sdk/foundation/remote_config/remote_config_base.h"

namespace Kivo {

using RemoteTexts = std::map<std::string, std::string, std::less<>>;

/// The JSON texts of the typed configurations, kept in the preferences so that the last fetched ones can be
/// read at the next start before any fetch. No entry is ever removed. Main thread.
class RemoteConfigModel {
public:
    static constexpr std::string_view SaveKey = "comr.kivo.remote.model.save";
    static constexpr Seconds SaveInterval{2.0};

    /// An empty model when none is saved or the saved one is unreadable.
    static RemoteConfigModel LoadOrCreate();

    bool HasKey(std::string_view key) const { return configs.contains(key); }

    /// A text that the model has for the key, fetched or from an earlier run, wins over the default.
    void SetDefaultConfig(const std::string& key, const std::string& value);
    template <class T>
    void SetDefaultConfig(const std::string& key, const IRemoteConfig<T>& config) {
        SetDefaultConfig(key, config.ToJson());
    }

    /// Absent when the text is no `T` and, with an error line, when the key has none.
    template <class T>
    std::optional<T> Get(std::string_view key) const {
        return JsonParser::ToObject<T>(TextOf(key));
    }

    void SetConfigValue(const std::string& key, const std::string& value);
    /// Takes fetched texts, and always saves.
    void UpdateConfigs(const RemoteTexts& updates);

    /// Unless it is forced, a save within SaveInterval of the last one, or of the app's start, is skipped and
    /// not made up for. Does not flush the preferences.
    void Save(bool forceSave = false);

    RemoteTexts configs;
    /// The time stamp of the last save.
    std::int64_t last_modified = 0;

private:
    std::string_view TextOf(std::string_view key) const;

    Seconds _lastSavedTime{};
    RemoteTexts _defConfigs;
};

void ReadJson(const Json& json, RemoteConfigModel& model);
void WriteJson(Json& json, const RemoteConfigModel& model);

} // namespace Kivo
