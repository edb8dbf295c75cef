#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sdk/ads/model/ads_init_spec.h"

namespace Kivo {

/// Loads and shows the three ad formats. A category names the place in the game where an ad is shown, for
/// analytics. Main thread.
class IADService {
public:
    using Action = std::function<void()>;
    using FailAction = std::function<void(const std::string& reason)>;

    virtual ~IADService() = default;

    /// Only the first call counts. `onSdkReady` runs once the mediation has initialised and the spec's
    /// loads are requested. Without a spec all three formats load.
    virtual void StartService(Action onSdkReady = {}, std::optional<AdsInitSpec> spec = {}) = 0;

    virtual void RequestBannerAD() = 0;
    /// Shows the banner that RequestBannerAD made; it makes none itself.
    virtual void ShowBanner(const std::string& category = "") = 0;
    virtual void HideBanner() = 0;

    /// Does nothing while a load is in flight. A failed load is retried, and a shown ad replaced.
    virtual void RequestInterstitialAD() = 0;
    virtual bool IsInterstitialADReady() = 0;
    /// With no ad ready, or while an interstitial or a rewarded ad is on screen, it logs a warning and calls
    /// no action.
    virtual void ShowInterstitialAD(const std::string& category, Action dismissAction = {}) = 0;

    /// These behave as the interstitial's do.
    virtual void RequestRewardedAD() = 0;
    virtual bool IsRewardedADReady() = 0;
    virtual void ShowRewardedAD(const std::string& category, Action rewardAction = {},
                                FailAction failAction = {}, Action dismissAction = {}) = 0;
};

} // namespace Kivo
