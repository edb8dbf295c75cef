#pragma once

#include <functional>
#include <string>
#include <utility>

#include "sdk/foundation/helpers/json_parser.h"

namespace Kivo {

/// A typed configuration: a remote value that is a JSON object with the member "enable".
template <class T>
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    virtual bool enable() const = 0;
    virtual void SetEnable(bool enabled) = 0;

    /// Kept for the game; the SDK never calls it.
    virtual const std::function<void(const T&)>& OnValueChanged() const = 0;
    virtual void SetOnValueChanged(std::function<void(const T&)> action) = 0;

    virtual std::string ToJson() const = 0;
};

/// Base of the game's configuration classes, which name their other members:
///
///     struct DailyBonus : RemoteConfigBase<DailyBonus> {
///         void ReadMembers(const Json& json) override { ReadMember(json, "coins", coins); }
///         void WriteMembers(Json& json) const override { WriteMember(json, "coins", coins); }
///         std::int32_t coins = 0;
///     };
template <class T>
class RemoteConfigBase : public IRemoteConfig<T> {
public:
    bool enable() const override { return _enable; }
    void SetEnable(bool enabled) override { _enable = enabled; }

    const std::function<void(const T&)>& OnValueChanged() const override { return _onValueChanged; }
    void SetOnValueChanged(std::function<void(const T&)> action) override {
        _onValueChanged = std::move(action);
    }

    std::string ToJson() const override { return JsonParser::ToJson(*this); }

    friend void ReadJson(const Json& json, RemoteConfigBase& config) {
        ReadMember(json, "enable", config._enable);
        config.ReadMembers(json);
    }

    friend void WriteJson(Json& json, const RemoteConfigBase& config) {
        WriteMember(json, "enable", config._enable);
        config.WriteMembers(json);
    }

protected:
    virtual void ReadMembers(const Json& /*json*/) {}
    virtual void WriteMembers(Json& /*json*/) const {}

private:
    bool _enable = true;
    std::function<void(const T&)> _onValueChanged;
};

} // namespace Kivo
