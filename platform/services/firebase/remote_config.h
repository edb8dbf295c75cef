#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/async/future.h"
#include "platform/engine/core/event.h"
#include "platform/engine/data/text.h"
#include "platform/engine/data/value.h"

namespace Kivo {

/// A remote value: a text with its typed readings. A reading throws std::invalid_argument when the text,
/// the empty one too, does not spell such a value.
class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    explicit RemoteConfigValue(std::string text) : _text(std::move(text)) {}

    const std::string& StringValue() const { return _text; }

    std::int64_t LongValue() const {
        if (const auto number = Text::Parse<std::int64_t>(_text)) {
            return *number;
        }
        throw std::invalid_argument("The remote value is not a whole number");
    }

    double DoubleValue() const {
        if (const auto number = Text::Parse<double>(_text); number && std::isfinite(*number)) {
            return *number;
        }
        throw std::invalid_argument("The remote value is not a number");
    }

    /// "true" or "1", "false" or "0", in any case.
    bool BooleanValue() const {
        const std::string word = Text::ToLower(Text::Trim(_text));
        const bool isTrue = word == "true" || word == "1";
        if (!isTrue && word != "false" && word != "0") {
            throw std::invalid_argument("The remote value is not a boolean");
        }
        return isTrue;
    }

private:
    std::string _text;
};

using RemoteConfigValues = std::map<std::string, RemoteConfigValue, std::less<>>;

struct RemoteConfigSettings {
    std::chrono::milliseconds fetchTimeout{};
    std::chrono::milliseconds minimumFetchInterval{};
};

enum class LastFetchStatus { Pending, Success, Failure };

enum class RemoteConfigError { None, StreamError, Unavailable };

inline std::string_view ToString(RemoteConfigError error) {
    switch (error) {
        case RemoteConfigError::StreamError: return "StreamError";
        case RemoteConfigError::Unavailable: return "Unavailable";
        case RemoteConfigError::None: break;
    }
    return "None";
}

/// A real-time update. Its values have been fetched, and take effect with the next activation.
struct RemoteConfigUpdate {
    RemoteConfigError error = RemoteConfigError::None;
    std::vector<std::string> updatedKeys;
};

/// Firebase Remote Config. `Services::Find` gives its default instance, if there is one. Any thread.
class IFirebaseRemoteConfig {
public:
    virtual ~IFirebaseRemoteConfig() = default;

    virtual void SetConfigSettings(const RemoteConfigSettings& settings) = 0;
    /// Sets the values of the keys for which nothing has been activated. The defaults of other keys stay,
    /// because several services register their own on the one instance.
    virtual void SetDefaults(const ValueMap& defaults) = 0;

    /// Asks the server, unless the last successful fetch is younger than `cacheExpiration`.
    virtual Future<> Fetch(Seconds cacheExpiration) = 0;
    virtual LastFetchStatus GetLastFetchStatus() const = 0;
    /// Makes the fetched values the ones that are read, also after a restart. Answers whether any changed.
    virtual Future<bool> Activate() = 0;

    /// These cover the activated values and the defaults. An unknown key has the empty text.
    virtual std::vector<std::string> Keys() const = 0;
    virtual RemoteConfigValue GetValue(std::string_view key) const = 0;
    virtual RemoteConfigValues AllValues() const = 0;

    /// Raised on a thread of the service.
    virtual Event<const RemoteConfigUpdate&>& OnConfigUpdate() = 0;
};

} // namespace Kivo
