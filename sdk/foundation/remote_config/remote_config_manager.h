#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/async/task.h"
#include "platform/engine/core/event.h"
#include "platform/engine/data/value.h"
#include "platform/services/firebase/remote_config.h"
#include "sdk/foundation/remote_config/remote_config_model.h"

namespace Kivo {

/// The game's remote configuration, on top of Firebase Remote Config. Main thread.
class RemoteConfigManager {
public:
    /// Takes a key and its new text.
    using ValueListener = Listener<const std::string&, const std::string&>;

    static constexpr double DefaultUpdateHours = 2.0;
    static constexpr Seconds DefaultFetchTimeout{15.0};
    static constexpr std::string_view Tag = "[Remote]";

    static RemoteConfigManager& Instance();

    /// Registers the defaults, listens for real-time updates and fetches at once. `updateHours` is the cache
    /// age of later fetches, which `isDebug` turns off. After one success, further calls do nothing.
    static void Init(const ValueMap& defaults = {}, double updateHours = DefaultUpdateHours,
                     bool isDebug = false);

    /// Before Init has succeeded, these two are refused with an error line.
    static void FetchAll(bool immediately = false);
    static void AddDefaultValues(const ValueMap& dict);

    /// Raised once for each fetch, with whether its values were fetched and activated.
    static Event<bool>& OnFetchCompleted() { return Instance()._onFetchCompleted; }

    /// These give what Firebase has for the key, also an empty text. Before Init, and with a logged exception
    /// that names the key when Firebase's text is no such value (for GetInt and GetFloat also a number
    /// beyond 32 bits), they give the registered default if it has the type asked for (or a narrower one of
    /// its kind), and otherwise `defaultValue`.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);
    static double GetDouble(std::string_view key, double defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static bool GetBool(std::string_view key, bool defaultValue = false);

    /// The key's text as of the last completed fetch, which real-time updates do not change.
    static std::optional<std::string> GetStaticValue(std::string_view key);
    /// Absent before Init has succeeded.
    static std::optional<RemoteConfigValues> GetAllValues();

    /// Typed configurations are saved, so these two need no Init. A default that is not a JSON object is
    /// logged, and registered all the same.
    static void RegisterConfig(const std::string& key, const std::string& defaultJson);
    template <class T>
    static std::optional<T> GetConfig(std::string_view key) {
        return Instance().Model().Get<T>(key);
    }

    /// The listener is called at the first fetch of a run that has the key, and then when its text changes.
    /// It may be registered before Init. An exception from it is logged.
    static void RegisterOnValueChanged(const std::string& key, ValueListener onValueChanged);
    static void UnRegisterOnValueChanged(std::string_view key, const ValueListener& onValueChanged);

    std::string GetStringValue(std::string_view key, std::string_view defaultValue = "") const;
    std::int32_t GetIntValue(std::string_view key, std::int32_t defaultValue = 0) const;
    std::int64_t GetLongValue(std::string_view key, std::int64_t defaultValue = 0) const;
    double GetDoubleValue(std::string_view key, double defaultValue = 0) const;
    float GetFloatValue(std::string_view key, float defaultValue = 0) const;
    bool GetBoolValue(std::string_view key, bool defaultValue = false) const;

private:
    RemoteConfigModel& Model();
    bool CheckReady() const;
    void AppendDefaultValues(const ValueMap& defaults);

    Task FetchAllConfigs(bool immediately);
    void FailFetch(std::string_view message, FutureStatus status) const;
    void OnFetchDataCompleted();
    void DispatchUpdateValues(RemoteTexts updates);

    void OnConfigUpdate(const RemoteConfigUpdate& update);
    Task ActivateUpdate(std::vector<std::string> updatedKeys);
    void NotifyValueChanged(const std::string& key, const std::string& text) const;

    template <class T, class Reading>
    T Read(std::string_view key, Reading reading, T defaultValue) const;

    bool _initOnce = false;
    bool _isDebug = false;
    double _fetchIntervalHours = DefaultUpdateHours;
    ValueMap _defaultValues;
    Event<bool> _onFetchCompleted;

    IFirebaseRemoteConfig* _firebaseRemote = nullptr;
    std::optional<RemoteConfigModel> _model;
    std::map<std::string, Event<const std::string&, const std::string&>, std::less<>> _changeEvents;
    RemoteTexts _staticValues;
};

} // namespace Kivo
