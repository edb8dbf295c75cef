#include "desktop/standins/stand_in.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "desktop/standins/device_profile.h"
#include "desktop/standins/device_settings.h"
#include "desktop/standins/journal.h"
#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"

namespace Kivo {
namespace {

/// The setting as the list of device settings says it is read; a stand-in that reads another is a fault of
/// its own, which tests meet.
Value Setting(const StandIn& standIn, std::string_view setting, DeviceSettings::Kinds reading) {
    const std::optional<DeviceSettings::Kinds> kinds = DeviceSettings::KindsOf(standIn.Name(), setting);
    if (!kinds || !(*kinds & reading)) {
        throw std::logic_error(
            Format("The stand-in for {} reads {} as {}, which the list of device settings "
                   "does not have",
                   standIn.Name(), setting, DeviceSettings::Describe(reading)));
    }
    return DeviceProfile::Instance().Get(standIn.Name(), setting);
}

template <class T>
T ReadSetting(const StandIn& standIn, std::string_view setting, DeviceSettings::Kind reading, T fallback) {
    const Value value = Setting(standIn, setting, reading);
    if (value.IsNull()) {
        return fallback;
    }
    if (std::optional<T> read = DeviceSettings::Read<T>(value)) {
        return *std::move(read);
    }
    Debug::LogWarning(Format("The device setting {}.{} is ignored: it must be {}", standIn.Name(), setting,
                             DeviceSettings::Describe(reading)));
    return fallback;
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
    return DeviceSettings::ReadText(Setting(*this, setting, DeviceSettings::Text))
        .value_or(std::string(fallback));
}

bool StandIn::FlagSetting(std::string_view setting, bool fallback) const {
    return ReadSetting(*this, setting, DeviceSettings::Flag, fallback);
}

std::int32_t StandIn::IntSetting(std::string_view setting, std::int32_t fallback) const {
    return ReadSetting(*this, setting, DeviceSettings::WholeNumber, fallback);
}

double StandIn::NumberSetting(std::string_view setting, double fallback) const {
    return ReadSetting(*this, setting, DeviceSettings::Number, fallback);
}

ValueMap StandIn::MapSetting(std::string_view setting) const {
    return ReadSetting(*this, setting, DeviceSettings::Object, ValueMap());
}

bool StandIn::IsToFail(std::string_view member) const {
    // A member that the stand-in lacks has no setting, and is refused as the stand-in's own answer.
    return DeviceSettings::KindsOf(_name, member) &&
           DeviceSettings::ReadText(Setting(
               *this, member, DeviceSettings::Text | DeviceSettings::Reply | DeviceSettings::Failure)) ==
               "fail";
}

Reply StandIn::ReplyTo(std::string_view call) const {
    const std::optional<std::string> wanted =
        DeviceSettings::ReadText(Setting(*this, call, DeviceSettings::Reply));
    if (!wanted) {
        return Reply::Ok;
    }
    const auto* word = std::ranges::find(DeviceSettings::ReplyWords, *wanted);
    if (word != std::end(DeviceSettings::ReplyWords)) {
        return static_cast<Reply>(word - std::begin(DeviceSettings::ReplyWords));
    }
    Debug::LogWarning(Format("The device setting {}.{} is ignored: it must be {}", _name, call,
                             DeviceSettings::Describe(DeviceSettings::Reply)));
    return Reply::Ok;
}

std::string StandIn::FailureText(std::string_view call) const {
    return Format("The stand-in for {} was told to fail {}", _name, call);
}

} // namespace Kivo
