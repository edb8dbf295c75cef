#include "desktop/standins/device_profile.h"

#include "platform/engine/core/slot.h"

namespace Kivo {

DeviceProfile& DeviceProfile::Instance() {
    return Slot<DeviceProfile>();
}

void DeviceProfile::Load(std::string_view json) {
    const auto services = FromJson<std::map<std::string, ValueMap>>(json);
    const std::lock_guard lock(_mutex);
    for (const auto& [service, settings] : services) {
        _services[service].Merge(settings);
    }
}

void DeviceProfile::Set(std::string_view service, std::string_view setting, Value value) {
    const std::lock_guard lock(_mutex);
    _services[std::string(service)].Set(setting, std::move(value));
}

Value DeviceProfile::Get(std::string_view service, std::string_view setting) const {
    const std::lock_guard lock(_mutex);
    const auto settings = _services.find(service);
    const Value* value = settings == _services.end() ? nullptr : settings->second.Find(setting);
    return value ? *value : Value();
}

} // namespace Kivo
