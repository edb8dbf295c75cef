#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "desktop/standins/stand_in.h"
#include "platform/services/firebase/remote_config.h"

namespace Kivo {

/// Stand-in for Firebase Remote Config. Its settings are under "remoteConfig": "values", an object of what
/// the server holds, and the replies "fetch" and "activate". A fetch that needs the server also fails while
/// the device is offline. What was fetched and activated is kept in the data folder.
class RemoteConfigStandIn final : public StandIn, public IFirebaseRemoteConfig {
public:
    RemoteConfigStandIn();

    void SetConfigSettings(const RemoteConfigSettings& settings) override;
    void SetDefaults(const ValueMap& defaults) override;

    Future<> Fetch(Seconds cacheExpiration) override;
    LastFetchStatus GetLastFetchStatus() const override { return _lastFetchStatus; }
    Future<bool> Activate() override;

    std::vector<std::string> Keys() const override;
    RemoteConfigValue GetValue(std::string_view key) const override;
    RemoteConfigValues AllValues() const override;

    Event<const RemoteConfigUpdate&>& OnConfigUpdate() override { return _onConfigUpdate; }

    /// Plays a real-time update: fetches "values" and reports the keys that differ from the active ones.
    void PushUpdate();
    void PushError(RemoteConfigError error);

private:
    using Texts = std::map<std::string, std::string, std::less<>>;

    void Load();
    void Save() const;
    void AnswerFetch(const Promise<>& promise, Reply reply, Seconds cacheExpiration);
    bool IsCacheFresh(Seconds cacheExpiration) const;
    void Download();
    void Raise(RemoteConfigUpdate update);

    const std::filesystem::path _file;
    std::atomic<LastFetchStatus> _lastFetchStatus{LastFetchStatus::Pending};
    Event<const RemoteConfigUpdate&> _onConfigUpdate;

    mutable std::mutex _mutex;
    Texts _defaults;
    Texts _fetched;
    Texts _active;
    /// UTC, in milliseconds since 1970.
    std::optional<std::int64_t> _fetchTime;
};

} // namespace Kivo
