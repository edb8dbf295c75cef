#include "desktop/standins/firebase/remote_config_stand_in.h"

#include <utility>

#include "platform/engine/async/workers.h"
#include "platform/engine/core/app.h"
#include "platform/engine/core/device.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/json_writer.h"

namespace Kivo {
namespace {

std::map<std::string, std::string, std::less<>> ToTexts(const ValueMap& values) {
    std::map<std::string, std::string, std::less<>> texts;
    for (const auto& [key, value] : values) {
        texts[key] = value.GetIf<bool>() ? Text::ToLower(value.ToString()) : value.ToString();
    }
    return texts;
}

std::int64_t NowInMilliseconds() {
    return Clock::UtcNow().time_since_epoch().count();
}

} // namespace

RemoteConfigStandIn::RemoteConfigStandIn()
    : StandIn("remoteConfig"), _file(App::Options().dataFolder / "standins/remote_config.json") {
    Load();
}

void RemoteConfigStandIn::SetConfigSettings(const RemoteConfigSettings& settings) {
    Record("setConfigSettings", {{"fetchTimeoutMs", settings.fetchTimeout.count()},
                                 {"minimumFetchIntervalMs", settings.minimumFetchInterval.count()}});
}

void RemoteConfigStandIn::SetDefaults(const ValueMap& defaults) {
    // Only the keys: a default may hold tokens, as the services configuration does.
    std::vector<std::string> keys;
    for (const auto& [key, value] : defaults) {
        keys.push_back(key);
    }
    Record("setDefaults", {{"keys", Text::Join(keys, ",")}});

    const std::lock_guard lock(_mutex);
    for (const auto& [key, text] : ToTexts(defaults)) {
        _defaults[key] = text;
    }
}

Future<> RemoteConfigStandIn::Fetch(Seconds cacheExpiration) {
    Record("fetch", {{"cacheSeconds", cacheExpiration.count()}});
    const Promise<> promise;
    if (const Reply reply = ReplyTo("fetch"); reply != Reply::Silent) {
        MainThread::Post([=, this] { AnswerFetch(promise, reply, cacheExpiration); });
    }
    return promise.GetFuture();
}

void RemoteConfigStandIn::AnswerFetch(const Promise<>& promise, Reply reply, Seconds cacheExpiration) {
    const bool cached = IsCacheFresh(cacheExpiration);
    const bool online = Device::Reachability() != NetworkReachability::NotReachable;
    if (reply == Reply::Cancel) {
        promise.Cancel();
    } else if (reply == Reply::Fail || !(cached || online)) {
        _lastFetchStatus = LastFetchStatus::Failure;
        promise.Fail(FailureText("fetch"));
    } else {
        if (!cached) {
            Download();
        }
        _lastFetchStatus = LastFetchStatus::Success;
        promise.Succeed();
    }
}

bool RemoteConfigStandIn::IsCacheFresh(Seconds cacheExpiration) const {
    const std::lock_guard lock(_mutex);
    if (!_fetchTime) {
        return false;
    }
    const Seconds age((static_cast<double>(NowInMilliseconds()) - static_cast<double>(*_fetchTime)) / 1000);
    return age >= Seconds::zero() && age < cacheExpiration;
}

void RemoteConfigStandIn::Download() {
    Texts values = ToTexts(MapSetting("values"));
    {
        const std::lock_guard lock(_mutex);
        _fetched = std::move(values);
        _fetchTime = NowInMilliseconds();
    }
    Save();
}

Future<bool> RemoteConfigStandIn::Activate() {
    Record("activate");
    return Answer("activate", [this] {
        {
            const std::lock_guard lock(_mutex);
            if (_active == _fetched) {
                return false;
            }
            _active = _fetched;
        }
        Save();
        return true;
    });
}

std::vector<std::string> RemoteConfigStandIn::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : AllValues()) {
        keys.push_back(key);
    }
    return keys;
}

RemoteConfigValue RemoteConfigStandIn::GetValue(std::string_view key) const {
    const std::lock_guard lock(_mutex);
    for (const Texts* texts : {&_active, &_defaults}) {
        if (const auto found = texts->find(key); found != texts->end()) {
            return RemoteConfigValue(found->second);
        }
    }
    return {};
}

RemoteConfigValues RemoteConfigStandIn::AllValues() const {
    const std::lock_guard lock(_mutex);
    RemoteConfigValues values;
    for (const Texts* texts : {&_active, &_defaults}) {
        for (const auto& [key, text] : *texts) {
            values.try_emplace(key, text);
        }
    }
    return values;
}

void RemoteConfigStandIn::PushUpdate() {
    Download();
    RemoteConfigUpdate update;
    {
        const std::lock_guard lock(_mutex);
        for (const auto& [key, text] : _fetched) {
            if (const auto active = _active.find(key); active == _active.end() || active->second != text) {
                update.updatedKeys.push_back(key);
            }
        }
    }
    Raise(std::move(update));
}

void RemoteConfigStandIn::PushError(RemoteConfigError error) {
    Raise({.error = error});
}

void RemoteConfigStandIn::Raise(RemoteConfigUpdate update) {
    Workers::Post([this, update = std::move(update)] { _onConfigUpdate.Invoke(update); });
}

void RemoteConfigStandIn::Load() {
    try {
        ParseJson(Files::Read(_file).value_or("{}"), [this](const Json& json) {
            ReadMember(json, "active", _active);
            ReadMember(json, "fetched", _fetched);
            ReadMember(json, "fetchTime", _fetchTime);
        });
    } catch (const std::runtime_error& error) {
        Debug::LogWarning(Format("Cannot read {0}: {1}", _file.string(), error.what()));
    }
}

void RemoteConfigStandIn::Save() const {
    RunLogged([this] {
        const std::lock_guard lock(_mutex);
        const std::string text = BuildJson([this](Json& json) {
            WriteMember(json, "active", _active);
            WriteMember(json, "fetched", _fetched);
            WriteMember(json, "fetchTime", _fetchTime);
        });
        Files::WriteAtomically(_file, text);
    });
}

} // namespace Kivo
