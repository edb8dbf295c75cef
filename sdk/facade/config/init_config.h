#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/data/value.h"
#include "sdk/ads/model/ads_init_spec.h"

namespace Kivo {

class KivoSDKInitConfigBuilder;

/// The game's choices for KivoSDK::Init.
class KivoSDKInitConfig {
public:
    using DeeplinkCallback = std::function<void(const std::string& deeplink)>;

    static KivoSDKInitConfigBuilder Builder();

    /// The game asks for consent itself, and then calls KivoSDK::StartAdsWithCustomConsent.
    bool UseCustomConsent = false;
    /// Whether the default ad spec loads its formats as soon as the mediation is ready.
    bool AutoLoadWhenAdsReady = true;
    /// When false, neither is the permission requested nor the push token fetched until the game calls
    /// KivoSDK::RequestNotificationPermission.
    bool AutoNotificationPermission = true;
    /// Whether a won level raises the best level and the play count.
    bool AutoRecordFinishedLevels = false;
    /// The remote key of the services configuration, when it is not "kivo_services".
    std::string CustomServiceKey;
    /// "#RRGGBB" or "#RRGGBBAA". Unless it is empty, it replaces the colour of the ad spec.
    std::string BannerBackgroundColor = AdsInitSpec::DefaultBannerColorHex;
    /// Sets the ads-off flag when the ad service starts.
    bool IsBuyNoAds = false;
    bool DebugMode = false;
    bool EnableDebugLogEvent = false;
    /// Receives the deep links of the attribution service.
    DeeplinkCallback OnAdjustDeeplinkCallback;

    /// What remote keys read as until a fetch brings their values.
    const ValueMap& DefaultRemoteData() const { return _defaultRemoteData; }
    /// An absent map is ignored.
    void SetDefaultRemoteData(std::optional<ValueMap> value);

    /// The block that the start-up line shows.
    std::string ToString() const;

private:
    ValueMap _defaultRemoteData;
};

class KivoSDKInitConfigBuilder {
public:
    using Self = KivoSDKInitConfigBuilder;

    Self& SetUseCustomConsent(bool value) { return Set(_config->UseCustomConsent, value); }
    Self& SetAutoLoadWhenAdsReady(bool value) { return Set(_config->AutoLoadWhenAdsReady, value); }
    Self& SetAutoNotificationPermission(bool value) {
        return Set(_config->AutoNotificationPermission, value);
    }
    Self& SetAutoRecordFinishedLevels(bool value) { return Set(_config->AutoRecordFinishedLevels, value); }
    Self& SetCustomServiceKey(const std::string& value) { return Set(_config->CustomServiceKey, value); }
    Self& SetBannerBackgroundColor(const std::string& value) {
        return Set(_config->BannerBackgroundColor, value);
    }
    Self& SetIsBuyNoAds(bool value) { return Set(_config->IsBuyNoAds, value); }
    Self& SetDebugMode(bool value) { return Set(_config->DebugMode, value); }
    Self& SetEnableDebugLogEvent(bool value) { return Set(_config->EnableDebugLogEvent, value); }
    Self& SetOnAdjustDeeplinkCallback(const KivoSDKInitConfig::DeeplinkCallback& callback) {
        return Set(_config->OnAdjustDeeplinkCallback, callback);
    }
    Self& SetDefaultRemoteData(std::optional<ValueMap> value);

    /// The builder's own options, not a copy: later setters still change them.
    std::shared_ptr<KivoSDKInitConfig> Build() const { return _config; }

private:
    template <class T>
    Self& Set(T& option, const T& value) {
        option = value;
        return *this;
    }

    std::shared_ptr<KivoSDKInitConfig> _config = std::make_shared<KivoSDKInitConfig>();
};

} // namespace Kivo
