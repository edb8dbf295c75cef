#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/resources.h"
#include "sdk/analytics/analytics.h"
#include "sdk/facade/facade_log.h"
#include "sdk/facade/kivo_sdk_state.h"
#include "sdk/foundation/settings/kivo_settings.h"

namespace Kivo {
namespace {

/// Whether remote configuration has a value under the key, an empty one too.
bool HasRemoteValue(std::string_view key) {
    const auto values = RemoteConfigManager::GetAllValues();
    return values && values->contains(key);
}

std::string PackedServicesFile() {
    const auto file = Resources::Locate(KivoSDK::ServicesConfigKey);
    return file ? file->filename().string() : "kivo_services.json";
}

} // namespace

std::optional<KivoServicesConfig> KivoSDK::GetRemoteServicesConfig() const {
    std::string key(ServicesConfigKey);
    std::string text = GetRemoteString(ServicesConfigKey);
    if (const std::string& customKey = _initConfig->CustomServiceKey; !customKey.empty()) {
        if (std::string customText = GetRemoteString(customKey); !customText.empty()) {
            text = std::move(customText);
            key = customKey;
        } else if (!text.empty()) {
            Debug::Log("[Kivo] --- No remote data found with: " + customKey +
                       "  -> Using default key kivo_services and local data!!!");
        }
    }
    // The packed text is the default of its key, so an equal text is named after the file.
    const std::optional<std::string>& packed = Shared()._packedServicesJson;
    const bool isPacked = key == ServicesConfigKey && packed && text == *packed;
    if (text.empty() && !isPacked && !HasRemoteValue(key)) {
        return std::nullopt;
    }
    return ReadServicesConfig(text, isPacked ? PackedServicesFile() : Format("the remote value \"{}\"", key));
}

void KivoSDK::ApplyServicesConfig(const KivoServicesConfig& config) {
    Facade::LogI("#4.1 --- Start apply services ---");
    Kivo::KivoSettings* settings = KivoSettings();
    if (const auto& adjust = config.adjust_settings; adjust && settings) {
        settings->UpdateAdjustTokens(adjust->AndroidToken(), adjust->iOSToken());
        settings->UpdateAdjustEvents(adjust->events);
    }

    Facade::LogI("#4.2 --- Start KivoSettings ---");
    if (!config.app_settings) {
        return;
    }
    if (config.Tch02Value() > 0) {
        Analytics::SetEnableTch02Event(true);
        Analytics::SetTch02TargetValue(config.Tch02Value());
    }
    if (settings) {
        const KivoAppSettings& app = *config.app_settings;
        settings->UpdateAppSettings(
            app.bundle_id.value_or(""), config.fb_settings ? config.fb_settings->fb_app_id : "",
            app.support_email, app.privacy_url, app.terms_url, app.android_store, app.ios_store,
            config.parameters && config.parameters->using_uuid, config.CdnHost());
        Shared()._appBundleId = app.bundle_id;
    }
}

} // namespace Kivo
