#pragma once

#include <map>
#include <string>
#include <vector>

#include "desktop/standins/ads/banner_stand_in.h"
#include "desktop/standins/ads/full_screen_stand_in.h"
#include "desktop/standins/stand_in.h"
#include "platform/services/mediation.h"

namespace Kivo {

/// Stand-in for the ad mediation. It answers in the next frame. Its settings are under "mediation":
///
///   - "initializeSdk": anything but "ok" never initialises.
///   - "loadBanner", "loadInterstitial", "loadRewardedAd": "fail" is no fill, and "silent" no answer.
///     A load also fails without a unit id or a network.
///   - "showInterstitial", "showRewardedAd": "fail" fails the display. Without a display, "cancel" closes
///     the ad before its reward and "silent" never closes it.
///   - "revenue" (0.004): what an impression pays.
///   - "click" (false): every banner is clicked, and without a display every other ad too.
///   - "watchSeconds" (0; with a display 2): the time until the reward and, without a display, the close.
///   - "bannerRefreshSeconds" (30).
///
/// With a display, ads are placeholders that the user clicks and closes.
class MediationStandIn final : public StandIn, public IMediation {
public:
    MediationStandIn() : StandIn("mediation") {}

    void SetSdkKey(const std::string& key) override;
    void SetUserId(const std::string& id) override;
    void SetVerboseLogging(bool on) override;
    void SetExtraParameter(const std::string& key, const std::string& value) override;
    void SetMuted(bool muted) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }
    void ShowMediationDebugger() override;

    void ClearAllTargetingData() override;
    void SetTargetingKeywords(const std::vector<std::string>& keywords) override;

    void CreateBanner(const std::string& unit, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                 const std::string& value) override;
    void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                      const AndroidValue& value) override;
    void SetBannerBackgroundColor(const std::string& unit, Color color) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void StartBannerAutoRefresh(const std::string& unit) override;
    void StopBannerAutoRefresh(const std::string& unit) override;

    void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                            const AndroidValue& value) override;
    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) const override { return _interstitials.IsReady(unit); }
    void ShowInterstitial(const std::string& unit, const std::string& placement,
                          const std::string& customData) override;

    void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                          const AndroidValue& value) override;
    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) const override { return _rewardedAds.IsReady(unit); }
    void ShowRewardedAd(const std::string& unit, const std::string& placement,
                        const std::string& customData) override;

private:
    Task FinishInitializing();
    /// Journals the call and passes it on to the unit's banner, if one was created.
    void Switch(std::string_view call, const std::string& unit, void (BannerStandIn::*setter)(bool), bool on);

    bool _initialized = false;
    std::map<std::string, BannerStandIn> _banners;
    FullScreenStandIn _interstitials{Interstitial};
    FullScreenStandIn _rewardedAds{Rewarded};
};

} // namespace Kivo
