#include "desktop/standins/device_profile.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "desktop/standins/device_settings.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"

namespace Kivo {
namespace {

using DeviceSettings::Kinds;

/// The type alone: a value may be a secret.
std::string_view DescribeType(const Json& json, Kinds wanted) {
    // Integers are tested before numbers in general, since is_number is true for them too. If a
    // whole number was wanted and still refused, its size is the reason: 3000000000 does not fit
    // 32 bits.
    if (json.is_number_integer()) {
        return (wanted & DeviceSettings::WholeNumber) ? "a whole number out of range" : "a whole number";
    }
    if (json.is_number()) {
        return "a fraction";
    }
    if (json.is_boolean()) {
        return "true or false";
    }
    if (json.is_string()) {
        return (wanted & (DeviceSettings::Reply | DeviceSettings::Failure)) ? "another string" : "a string";
    }
    // Null has no words here because Reads accepts a null value for every kind.
    return json.is_array() ? "an array" : "an object";
}

} // namespace

DeviceProfile& DeviceProfile::Instance() {
    return Slot<DeviceProfile>();
}

std::vector<std::string> DeviceProfile::Check(std::string_view json) {
    std::vector<std::string> unread;
    const Json profile = ParseJson(json);
    if (!profile.is_object()) {
        throw JsonError("The device profile must be an object of services");
    }
    for (const auto& [service, settings] : profile.items()) {
        if (!settings.is_object()) {
            throw JsonError(Format("The device service {} must be an object of settings", service));
        }
        for (const auto& [setting, value] : settings.items()) {
            const std::optional<Kinds> kinds = DeviceSettings::KindsOf(service, setting);
            // As Load keeps it, for the stand-in to read.
            Value kept;
            ReadJson(value, kept);
            if (!kinds) {
                // An unknown setting does not stop the check; only a wrong shape or a value of the
                // wrong kind throws.
                unread.push_back(Format("{}.{}", service, setting));
            } else if (!DeviceSettings::Reads(*kinds, kept)) {
                throw JsonError(Format("The device setting {}.{} must be {}, not {}", service, setting,
                                       DeviceSettings::Describe(*kinds), DescribeType(value, *kinds)));
            }
        }
    }
    return unread;
}

void DeviceProfile::Load(std::string_view json) {
    // Runs before anything is stored, so an error leaves the profile as it was.
    for (const std::string& setting : Check(json)) {
        Debug::LogWarning(Format("The device setting {} is ignored: no stand-in reads it", setting));
    }
    const auto services = FromJson<std::map<std::string, ValueMap>>(json);
    // Taken after parsing, so readers wait only for the merge, and never see half of a loaded
    // text.
    const std::lock_guard lock(_mutex);
    for (const auto& [service, settings] : services) {
        // Settings that were warned about are stored as well. Services that the text does not name
        // are left alone.
        _services[service].Merge(settings);
    }
}

void DeviceProfile::Set(std::string_view service, std::string_view setting, Value value) {
    const std::lock_guard lock(_mutex);
    // The map can be searched by string_view, but operator[] needs a std::string to create a
    // missing service.
    _services[std::string(service)].Set(setting, std::move(value));
}

Value DeviceProfile::Get(std::string_view service, std::string_view setting) const {
    const std::lock_guard lock(_mutex);
    const auto settings = _services.find(service);
    const Value* value = settings == _services.end() ? nullptr : settings->second.Find(setting);
    // Returns a copy, because the pointer is good only while the lock is held. An unknown service
    // and an unset setting both give null.
    return value ? *value : Value();
}

} // namespace Kivo
