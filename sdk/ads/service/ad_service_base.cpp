/*
 * Starts the ad service and holds what its formats share: the ad unit ids, the saved model, the
 * show check and the logging. StartService stores its inputs and subscribes the handlers, then
 * InitService lets a derived service start the mediation. The mediation's initialised event leads
 * back here, where the loads are requested and the caller's callback runs.
 */
#include "sdk/ads/service/ad_service_base.h"

#include <utility>

#include "sdk/ads/channels/channel_settings.h"
#include "sdk/foundation/logging/log_extension.h"

namespace Kivo {

void ADServiceCore::StartService(Action callback, std::optional<AdsInitSpec> initSpec) {
    if (IsInitialized()) {
        return;
    }
    IMediation& mediation = Services::Get<IMediation>();
    _initSpec = initSpec.value_or(AdsInitSpec::BuildDefault(true, false));
    _onSdkInitReady = std::move(callback);
    // Set before InitService, so a second StartService returns at the check above even while the
    // mediation is still initialising.
    _isServiceStarted = true;
    Model();
    LogExtension::Log(*this, "AD SDK Start Init");

    // The subscriptions come before InitService, because an event raised during that call would
    // otherwise find no handler. The handler in turn needs the spec and the callback stored above.
    mediation.SdkInitialized += {this, &ADServiceCore::OnMaxSdkInitializedCallBack};
    SubscribeBanner(mediation.Banner);
    SubscribeInterstitial(mediation.Interstitial);
    SubscribeRewarded(mediation.Rewarded);
    mediation.SetExtraParameter("enable_black_screen_fixes", "true");

    InitService();
}

bool ADServiceCore::IsInitialized() const {
    const IMediation* mediation = Services::Find<IMediation>();
    return _isServiceStarted || (mediation && mediation->IsInitialized());
}

void ADServiceCore::OnMaxSdkInitializedCallBack(const MediationConfiguration& /*sdkConfiguration*/) {
    LogExtension::Log(*this, "AD SDK Init Success");
    Services::Get<IMediation>().SetMuted(false);
    if (_initSpec.autoLoad) {
        OnMaxSdkReady();
    }
    // Runs after the load requests, and also when autoLoad is off.
    if (_onSdkInitReady) {
        _onSdkInitReady();
    }
}

void ADServiceCore::OnMaxSdkReady() {
    Debug::Log(Format("[ADService] --- Start Max with spec: bads:{0}  iads:{1}  rads:{2}",
                      _initSpec.loadBanner, _initSpec.loadInterstitial, _initSpec.loadRewarded));
    if (_initSpec.loadBanner) {
        RequestBannerAD();
    }
    if (_initSpec.loadInterstitial) {
        RequestInterstitialAD();
    }
    if (_initSpec.loadRewarded) {
        RequestRewardedAD();
    }
}

void ADServiceCore::ShowMaxDebugPanel() const {
    if (IsInitialized()) {
        Services::Get<IMediation>().ShowMediationDebugger();
    }
}

std::string ADServiceCore::GetRewardedID() const {
    return ChannelSettings().ADSetting.GetRewardedVideoID();
}

std::string ADServiceCore::GetInterstitialID() const {
    return ChannelSettings().ADSetting.GetInterstitialID();
}

std::string ADServiceCore::GetBannerID() const {
    return ChannelSettings().ADSetting.GetBannerID();
}

AdsModel& ADServiceCore::Model() {
    // Created on first use, so the saved values can be read before StartService.
    if (!_model) {
        _model = AdsModel::Create();
    }
    return *_model;
}

bool ADServiceCore::CanShow(bool isReady, std::string_view notStartedWarning,
                            std::string_view notReadyWarning, std::string_view onScreenWarning) const {
    // An empty refusal means the ad may be shown, so each warning passed in must be non-empty, or
    // its case would count as permission. The start is checked first because the ready checks are
    // false before it too, and the log would then give the wrong reason.
    std::string_view refusal;
    if (!IsInitialized()) {
        refusal = notStartedWarning;
    } else if (!isReady) {
        refusal = notReadyWarning;
    } else if (IsFullScreenAdOnScreen()) {
        refusal = onScreenWarning;
    }
    if (!refusal.empty()) {
        LogExtension::LogWarning(*this, refusal);
    }
    return refusal.empty();
}

void ADServiceCore::LogFailure(std::string_view handler, const AdErrorInfo& error) const {
    LogExtension::LogError(*this, "{0} AdLoadFailureInfo:{1}, Message: {2}", handler, error.adLoadFailureInfo,
                           error.message);
}

void ADServiceCore::LogLoaded(const std::string& unit, const AdInfo& info) {
    Debug::Log(Format("[SDK][Ads][Loaded] --- adUnitId:{0}    Revenue:{1}    Type:{2}    CreativeId:{3}",
                      unit, info.revenue, info.format, info.creativeId));
}

} // namespace Kivo
