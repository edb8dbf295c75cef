#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/event.h"
#include "platform/engine/core/slot.h"
#include "platform/services/mediation.h"
#include "sdk/ads/model/ad_params.h"
#include "sdk/ads/model/ads_model.h"
#include "sdk/ads/service/ad_service_interface.h"
#include "sdk/ads/service/full_screen_ad.h"

namespace Kivo {

/// All that an ad service does but load: it follows the mediation's callbacks, shows ads, schedules
/// reloads, and reports events and revenue. Derive from ADServiceBase. Main thread.
class ADServiceCore : public IADService {
public:
    static constexpr std::string_view Tag = "[SDK][ADS]";

    ADServiceCore(const ADServiceCore&) = delete;
    ADServiceCore& operator=(const ADServiceCore&) = delete;

    void StartService(Action callback = {}, std::optional<AdsInitSpec> initSpec = {}) override;
    /// True from StartService on, which is before the mediation has finished initialising.
    bool IsInitialized() const;
    void ShowMaxDebugPanel() const;

    /// The saved ads-off flag. The service itself does not consult it.
    bool IsBuyNoAds() { return Model().BuyNoAds(); }
    void SetIsBuyNoAds(bool value) { Model().SetBuyNoAds(value); }

    /// The revenue gathered toward the first and the second milestone.
    double TchAD001RevValue() { return Model().TchAD001RevValue(); }
    double TchAD02RevValue() { return Model().TchAD02RevValue(); }

    void ShowBanner(const std::string& category = "") override;
    void HideBanner() final;
    bool IsBannerVisible() const { return _bannerVisible; }
    /// An empty unit id stands for the banner's.
    void SetBannerAutoRefresh(bool value = true, const std::string& adUnitId = "");
    /// Takes effect at the next ShowBanner.
    void SetBannerBackgroundColor(Color color) { _backColor = color; }
    /// Holds the refresh of a visible banner while the app is paused.
    void OnAppPaused(bool paused);

    bool IsIadsLoading() const { return _interstitial.IsLoading(); }
    bool IsInterstitialADReady() final;
    void ShowInterstitialAD(const std::string& category, Action dismissAction = {}) override;

    bool IsRadsLoading() const { return _rewarded.IsLoading(); }
    /// An interstitial or a rewarded ad is shown, and neither can be shown until it has closed.
    bool IsFullScreenAdOnScreen() const { return _interstitial.IsOnScreen() || _rewarded.IsOnScreen(); }
    bool IsRewardedADReady() override;
    void ShowRewardedAD(const std::string& category, Action rewardAction = {}, FailAction failAction = {},
                        Action dismissAction = {}) override;

    // An exception from a listener of these events, or from an action given to a show, is logged under the
    // event's name or the action's (onRewarded, onFailed, onDismissed); the other listeners and the service's
    // own steps (the events it reports, the next load) go on.

    /// The start-load events carry the ad unit id.
    Event<const std::string&> OnBannerStartLoad;
    Event<> OnBannerLoaded;
    Event<const std::string&> OnInterstitialStartLoad;
    Event<> OnInterstitialLoaded;
    /// A load failed. A failed display does not raise it.
    Event<> OnInterstitialFailed;
    Event<> OnInterstitialClosed;
    Event<const std::string&> OnRewardedStartLoad;
    Event<> OnRewardLoaded;
    /// A load or a display failed.
    Event<> OnRewardFailed;
    Event<> OnRewardClosed;

protected:
    ADServiceCore() = default;

    /// The last step of StartService, where a service initialises the mediation.
    virtual void InitService() {}
    /// Requests the formats that the spec names.
    virtual void OnMaxSdkReady();

    virtual void OnInterstitialLoadedEvent(const std::string& unit, const AdInfo& info);
    virtual void OnInterstitialFailedEvent(const std::string& unit, const AdErrorInfo& error);
    virtual void InterstitialFailedToDisplayEvent(const std::string& unit, const AdErrorInfo& error,
                                                  const AdInfo& info);
    virtual void OnInterstitialDisplayEvent(const std::string& unit, const AdInfo& info);
    virtual void OnInterstitialClickEvent(const std::string& unit, const AdInfo& info);
    virtual void OnInterstitialDismissedEvent(const std::string& unit, const AdInfo& info);

    virtual void OnRewardedAdLoadedEvent(const std::string& unit, const AdInfo& info);
    virtual void OnRewardedAdFailedEvent(const std::string& unit, const AdErrorInfo& error);
    virtual void OnRewardedAdFailedToDisplayEvent(const std::string& unit, const AdErrorInfo& error,
                                                  const AdInfo& info);
    virtual void OnRewardedAdDisplayedEvent(const std::string& unit, const AdInfo& info);
    virtual void OnRewardedAdClickedEvent(const std::string& unit, const AdInfo& info);
    virtual void OnRewardedAdDismissedEvent(const std::string& unit, const AdInfo& info);
    virtual void OnRewardedAdReceivedRewardEvent(const std::string& unit, const AdReward& reward,
                                                 const AdInfo& info);

    virtual std::string GetRewardedID() const;
    virtual std::string GetInterstitialID() const;
    virtual std::string GetBannerID() const;

    AdsModel& Model();
    void ReportAdsRevenue(const AdParams& data);

    AdsInitSpec _initSpec;
    DateTime _badsLoadStartTime;
    FullScreenAd _interstitial{[this] { RequestInterstitialAD(); }};
    FullScreenAd _rewarded{[this] { RequestRewardedAD(); }};

private:
    void SubscribeBanner(AdCallbacks& callbacks);
    void SubscribeInterstitial(FullScreenAdCallbacks& callbacks);
    void SubscribeRewarded(RewardedAdCallbacks& callbacks);

    /// Refuses, with the warning of the reason, before the start, without an ad, and while any full-screen
    /// ad is on screen: a second show would take over the first one's actions and category.
    bool CanShow(bool isReady, std::string_view notStartedWarning, std::string_view notReadyWarning,
                 std::string_view onScreenWarning) const;
    void LogFailure(std::string_view handler, const AdErrorInfo& error) const;
    static void LogLoaded(const std::string& unit, const AdInfo& info);

    ValueMap BuildBadsImpData(const std::string& adUnitId) const;
    ValueMap BuildBadsFailedData(const std::string& adUnitId, const AdErrorInfo& errorInfo) const;
    ValueMap BuildBadsClickData(const AdInfo& adInfo, const std::string& adUnitId) const;

    void AddAdsTch001Revenue(double revenue);
    void AddAdsTch02Revenue(double revenue);

    void OnMaxSdkInitializedCallBack(const MediationConfiguration& sdkConfiguration);
    void OnBannerLoadedEvent(const std::string& unit, const AdInfo& info);
    void OnBannerFailedEvent(const std::string& unit, const AdErrorInfo& error);
    void OnBannerClickedEvent(const std::string& unit, const AdInfo& info);
    void OnBannerRevenuePaidEvent(const std::string& unit, const AdInfo& info);
    void OnInterstitialPaidEvent(const std::string& unit, const AdInfo& info);
    void OnRewardedAdPaidEvent(const std::string& unit, const AdInfo& info);

    bool _isServiceStarted = false;
    Action _onSdkInitReady;
    std::shared_ptr<AdsModel> _model;

    Color _backColor;
    std::string _badsCategory;
    bool _bannerVisible = false;
    std::int32_t _badsLoadedNum = 0;
    std::int32_t _badsLoadFailNum = 0;

    // Listeners, because an action may replace itself by showing the next ad.
    Listener<> _interCloseAction;
    Listener<> _rvRewardAction;
    Listener<const std::string&> _rvFailAction;
    Listener<> _rvDismissAction;
};

/// Base of the concrete ad service `T`.
template <class T>
class ADServiceBase : public ADServiceCore {
public:
    static T& Instance() { return Slot<T>(); }
};

} // namespace Kivo
