#include "sdk/facade/kivo_sdk.h"

namespace Kivo {

void KivoSDK::FetchAllRemote(bool immediately) {
    RemoteConfigManager::FetchAll(immediately);
}

std::string KivoSDK::GetRemoteString(std::string_view key, std::string_view defaultValue) {
    return RemoteConfigManager::GetString(key, defaultValue);
}

std::int32_t KivoSDK::GetRemoteInt(std::string_view key, std::int32_t defaultValue) {
    return RemoteConfigManager::GetInt(key, defaultValue);
}

std::int64_t KivoSDK::GetRemoteLong(std::string_view key, std::int64_t defaultValue) {
    return RemoteConfigManager::GetLong(key, defaultValue);
}

double KivoSDK::GetRemoteDouble(std::string_view key, double defaultValue) {
    return RemoteConfigManager::GetDouble(key, defaultValue);
}

float KivoSDK::GetRemoteFloat(std::string_view key, float defaultValue) {
    return RemoteConfigManager::GetFloat(key, defaultValue);
}

bool KivoSDK::GetRemoteBool(std::string_view key, bool defaultValue) {
    return RemoteConfigManager::GetBool(key, defaultValue);
}

std::optional<std::string> KivoSDK::GetRemoteStaticValue(std::string_view key) {
    return RemoteConfigManager::GetStaticValue(key);
}

std::optional<RemoteConfigValues> KivoSDK::GetRemoteAllValues() {
    return RemoteConfigManager::GetAllValues();
}

void KivoSDK::RegisterRemoteConfig(const std::string& key, const std::string& defaultValue) {
    RemoteConfigManager::RegisterConfig(key, defaultValue);
}

void KivoSDK::RegisterOnValueChanged(const std::string& key, ValueListener onValueChanged) {
    RemoteConfigManager::RegisterOnValueChanged(key, std::move(onValueChanged));
}

void KivoSDK::UnRegisterOnValueChanged(std::string_view key, const ValueListener& onValueChanged) {
    RemoteConfigManager::UnRegisterOnValueChanged(key, onValueChanged);
}

} // namespace Kivo
