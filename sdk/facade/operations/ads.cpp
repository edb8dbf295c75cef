/*
 * Starts the ad service and passes the game's banner, interstitial and rewarded calls on to it. A
 * start goes through the SDK's consent flow or through an answer the game brings itself, and
 * StartAdService then picks the spec, connects the events and starts the service. When the service
 * reports back, OnAdsInitComplete sets the flag in the shared state that the show and load calls
 * check. Before that, those calls log a warning and do nothing more, except that ShowBanner and
 * HideBanner leave their request in the state.
 */
#include "platform/engine/core/log.h"
#include "sdk/ads/service/ad_service.h"
#include "sdk/analytics/analytics.h"
#include "sdk/facade/facade_log.h"
#include "sdk/facade/kivo_sdk_model.h"
#include "sdk/facade/kivo_sdk_state.h"

namespace Kivo {

using Facade::LogE;
using Facade::LogI;

namespace {

bool CheckInitCalled() {
    if (!KivoSDK::IsInitialSuccess()) {
        LogE("Ads can not be started before SDK init. Call <KivoSDK.Init> first.");
    }
    return KivoSDK::IsInitialSuccess();
}

bool CheckAdsReady() {
    if (!KivoSDK::IsAdsReady()) {
        Facade::LogW("[SDK] Ads is not ready. Call <KivoSDk.StartAdService> first.");
    }
    return KivoSDK::IsAdsReady();
}

// The flag only chooses a spec here. Recording a purchase is the work of SetBuyNoAds.
AdsInitSpec SpecForPurchase(bool buyNoAds) {
    return buyNoAds ? AdsInitSpec::BuildWithNoAds(true, false) : KivoSDK::GetDefaultAdsSpec();
}

void OnAppPaused(bool paused) {
    // The handler is attached as soon as the start is requested, so a pause can arrive before the
    // service has finished initializing.
    if (ADService& ads = ADService::Instance(); ads.IsInitialized()) {
        ads.OnAppPaused(paused);
    }
}

} // namespace

void KivoSDK::StartAds(std::optional<AdsInitSpec> spec) {
    if (!CheckInitCalled()) {
        return;
    }
    // Stored before the consent flow, which takes no arguments. OnAdsInitComplete later reads
    // loadBanner from this copy.
    Shared()._adInitSpec = std::move(spec);
    if (InitConfig().UseCustomConsent) {
        Debug::Log(
            "[Kivo] --- Call <color=orange>StartAdsWithCustomConsent</color> when you use custom consent, "
            "and pass the result (boolean) to the method.");
        return;
    }
    Instance().StartConsentFlow();
}

void KivoSDK::StartAds(bool buyNoAds) {
    // The argument is an AdsInitSpec, so this picks the other overload and does not call itself.
    StartAds(SpecForPurchase(buyNoAds));
}

void KivoSDK::StartAdsWithCustomConsent(bool userAllow, std::string_view /*consentName*/,
                                        std::optional<AdsInitSpec> spec) {
    // Refusal is tested first, so a user who says no causes no error line even when init has not
    // been done.
    if (!userAllow) {
        Debug::Log("[Kivo] --- User refuse to provide ads Id, Ads Service will be cancelled");
    } else if (CheckInitCalled()) {
        StartAdService(std::move(spec));
    }
}

void KivoSDK::StartAdsWithCustomConsent(bool userAllow, std::string_view consentName, bool buyNoAds) {
    StartAdsWithCustomConsent(userAllow, consentName, SpecForPurchase(buyNoAds));
}

AdsInitSpec KivoSDK::GetDefaultAdsSpec() {
    return AdsInitSpec::BuildDefault(InitConfig().AutoLoadWhenAdsReady, IsDebugMode());
}

void KivoSDK::StartAdService(std::optional<AdsInitSpec> spec) {
    const KivoSDKInitConfig& config = InitConfig();
    // Must come before the spec is chosen, because ads.IsBuyNoAds() is asked below. A false
    // setting in the config leaves the earlier purchase state alone.
    if (config.IsBuyNoAds) {
        SetBuyNoAds(true);
    }
    LogI("StartAdService");

    ADService& ads = ADService::Instance();
    // A spec from the caller is kept as it is, also for a user who bought no-ads; the purchase
    // matters only when none was given.
    if (!spec) {
        spec = ads.IsBuyNoAds() ? AdsInitSpec::BuildWithNoAds(config.AutoLoadWhenAdsReady, IsDebugMode())
                                : GetDefaultAdsSpec();
    }
    // A colour in the config wins over the one in the spec, even a spec the caller passed. An
    // empty one leaves the spec's colour.
    if (!config.BannerBackgroundColor.empty()) {
        spec->bannerColorHex = config.BannerBackgroundColor;
    }
    // Connected before the start, so that load events raised while the service starts already
    // reach the game's callbacks.
    ForwardAdEvents();
    ads.StartService(OnAdsInitComplete, std::move(spec));
    Callbacks::App::OnAppPaused() += OnAppPaused;
}

void KivoSDK::ForwardAdEvents() {
    ADService& ads = ADService::Instance();
    ads.OnBannerStartLoad.Set(Callbacks::Ads::InvokeOnBannerADStartLoad);
    ads.OnBannerLoaded.Set(Callbacks::Ads::InvokeOnBannerADLoaded);
    ads.OnInterstitialStartLoad.Set(Callbacks::Ads::InvokeOnInterstitialADStartLoad);
    ads.OnInterstitialLoaded.Set(Callbacks::Ads::InvokeOnInterstitialADLoaded);
    ads.OnInterstitialFailed.Set(Callbacks::Ads::InvokeOnInterstitialADFailed);
    ads.OnInterstitialClosed.Set(Callbacks::Ads::InvokeOnInterstitialADClosed);
    ads.OnRewardedStartLoad.Set(Callbacks::Ads::InvokeOnRewardedADStartLoad);
    ads.OnRewardLoaded.Set(Callbacks::Ads::InvokeOnRewardedADLoaded);
    ads.OnRewardFailed.Set(Callbacks::Ads::InvokeOnRewardADFailed);
    ads.OnRewardClosed.Set(Callbacks::Ads::InvokeOnRewardADClosed);
}

void KivoSDK::OnAdsInitComplete() {
    State& state = Shared();
    // Set before the banner request is replayed. ShowBanner and HideBanner check this flag, and
    // would otherwise store the request again instead of carrying it out.
    state._initAdsCompleted = true;
    if (state._adInitSpec && state._adInitSpec->loadBanner) {
        // The exchange empties the slot, so a request is replayed once. The slot holds only the
        // latest one: Show followed by Hide replays just Hide.
        switch (std::exchange(state._preBannerAction, State::BannerAction::None)) {
            case State::BannerAction::Show: ShowBanner(); break;
            case State::BannerAction::Hide: HideBanner(); break;
            case State::BannerAction::None: break;
        }
    }
    // Comes last, so listeners find IsAdsReady true and a replayed banner request already passed
    // on.
    Callbacks::Ads::InvokeOnAdsInitComplete();
}

bool KivoSDK::IsAdsReady() {
    return Shared()._initAdsCompleted;
}

void KivoSDK::SetBuyNoAds(bool value) {
    Model().SetIsNoAds(value);
    ADService::Instance().SetIsBuyNoAds(value);
    // Passing false updates the model and the ad service but leaves the analytics mark unchanged.
    if (value) {
        Analytics::SetIsIapUser(true);
    }
}

void KivoSDK::ShowBanner(const std::string& placement) {
    if (CheckAdsReady()) {
        ADService::Instance().ShowBanner(placement);
    } else {
        Shared()._preBannerAction = State::BannerAction::Show;
    }
}

void KivoSDK::HideBanner() {
    if (CheckAdsReady()) {
        ADService::Instance().HideBanner();
    } else {
        Shared()._preBannerAction = State::BannerAction::Hide;
    }
}

void KivoSDK::SetBannerBackgroundColor(Color color) {
    ADService::Instance().SetBannerBackgroundColor(color);
}

void KivoSDK::SetBannerAutoRefresh(bool value) {
    // Unlike ShowBanner and HideBanner, a call made too early is dropped and not remembered.
    if (CheckAdsReady()) {
        ADService::Instance().SetBannerAutoRefresh(value, "");
    }
}

void KivoSDK::LoadInterstitialAd() {
    if (CheckAdsReady()) {
        ADService::Instance().RequestInterstitialAD();
    }
}

bool KivoSDK::IsInterstitialAdReady() {
    // Asks the service directly, without CheckAdsReady, so polling this logs no warning.
    return ADService::Instance().IsInterstitialADReady();
}

void KivoSDK::ShowInterstitialAd(const std::string& placement, Action onDismissed) {
    if (!CheckAdsReady()) {
        return;
    }
    // A miss requests a load and returns without waiting for it. The ad does not appear by itself
    // once loaded; the game has to call again.
    if (!IsInterstitialAdReady()) {
        LogE("Interstitial is not ready. Call <KivoSDk.ShowInterstitialAd> again.");
        LoadInterstitialAd();
        return;
    }
    // Tested after readiness, so a missing ad is requested even while another one is on screen.
    if (ADService::Instance().IsFullScreenAdOnScreen()) {
        LogE(
            "Interstitial is not shown while an ad is on screen. Call <KivoSDk.ShowInterstitialAd> "
            "again once it has closed.");
        return;
    }
    ADService::Instance().ShowInterstitialAD(placement, std::move(onDismissed));
}

void KivoSDK::LoadRewardAd() {
    if (CheckAdsReady()) {
        ADService::Instance().RequestRewardedAD();
    }
}

bool KivoSDK::IsRewardAdReady() {
    return ADService::Instance().IsRewardedADReady();
}

void KivoSDK::ShowRewardAd(const std::string& placement, Action onRewarded,
                           std::function<void(const std::string&)> onFailed) {
    if (!CheckAdsReady()) {
        return;
    }
    // Works as for interstitials: a miss starts a load for a later call. The two callbacks are
    // handed to the service only after all three checks have passed.
    if (!IsRewardAdReady()) {
        LogE("RewardAd is not ready. Call <KivoSDk.LoadRewardAd> again.");
        LoadRewardAd();
        return;
    }
    if (ADService::Instance().IsFullScreenAdOnScreen()) {
        LogE(
            "RewardAd is not shown while an ad is on screen. Call <KivoSDk.ShowRewardAd> again once "
            "it has closed.");
        return;
    }
    ADService::Instance().ShowRewardedAD(placement, std::move(onRewarded), std::move(onFailed));
}

void KivoSDK::ShowMaxDebugPanel() {
    // Depends on the service's own initialized state, not on the flag behind IsAdsReady.
    if (const ADService& ads = ADService::Instance(); ads.IsInitialized()) {
        ads.ShowMaxDebugPanel();
    } else {
        LogI("ADService is not initialized, call <KivoSDK.StartAds> first.");
    }
}

} // namespace Kivo
