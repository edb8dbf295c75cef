#include "desktop/standins/stand_in.h"

#include "desktop/standins/device_profile.h"
#include "desktop/standins/journal.h"
#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"

namespace Kivo {
namespace {

template <class T>
T ReadSetting(const StandIn& standIn, std::string_view setting, T fallback) {
    const Value value = DeviceProfile::Instance().Get(standIn.Name(), setting);
    if (value.IsNull()) {
        return fallback;
    }
    try {
        return FromJson<T>(value.GetIf<bool>() ? (*value.GetIf<bool>() ? "true" : "false")
                                               : value.ToString());
    } catch (const JsonError& error) {
        Debug::LogWarning(
            Format("The device setting {}.{} is ignored: {}", standIn.Name(), setting, error.what()));
        return fallback;
    }
}

} // namespace

bool StandIn::IsRecording() {
    return Journal::Instance().IsRecording();
}

void StandIn::Record(std::string_view call, ValueMap arguments, ValueMap parameters) const {
    if (IsRecording()) {
        Journal::Instance().Record({_name, std::string(call), std::move(arguments), std::move(parameters)});
    }
}

std::string StandIn::TextSetting(std::string_view setting, std::string_view fallback) const {
    const Value value = DeviceProfile::Instance().Get(_name, setting);
    return value.IsNull() ? std::string(fallback) : value.ToString();
}

bool StandIn::FlagSetting(std::string_view setting, bool fallback) const {
    return ReadSetting(*this, setting, fallback);
}

std::int32_t StandIn::IntSetting(std::string_view setting, std::int32_t fallback) const {
    return ReadSetting(*this, setting, fallback);
}

double StandIn::NumberSetting(std::string_view setting, double fallback) const {
    return ReadSetting(*this, setting, fallback);
}

ValueMap StandIn::MapSetting(std::string_view setting) const {
    return ReadSetting(*this, setting, ValueMap());
}

Reply StandIn::ReplyTo(std::string_view call) const {
    constexpr std::pair<std::string_view, Reply> Replies[] = {
        {"ok", Reply::Ok}, {"fail", Reply::Fail}, {"cancel", Reply::Cancel}, {"silent", Reply::Silent}};
    const std::string wanted = TextSetting(call, "ok");
    for (const auto& [word, reply] : Replies) {
        if (word == wanted) {
            return reply;
        }
    }
    Debug::LogWarning(
        Format("The device setting {}.{} is ignored: expected ok, fail, cancel or silent", _name, call));
    return Reply::Ok;
}

std::string StandIn::FailureText(std::string_view call) const {
    return Format("The stand-in for {} was told to fail {}", _name, call);
}

} // namespace Kivo
