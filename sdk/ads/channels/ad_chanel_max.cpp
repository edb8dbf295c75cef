/*
 * Reads the unit ids and the SDK key from the settings asset and drives the mediation service with
 * them. Initialize comes before the loads. Each load looks its unit id up again, sends the request
 * to the mediation and reports it to analytics with the same unit. The only state kept here is the
 * banner colour, which the next banner load applies.
 */
#include "sdk/ads/channels/ad_chanel_max.h"

#include <stdexcept>

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/services/mediation.h"
#include "sdk/ads/channels/channel_settings.h"
#include "sdk/ads/model/ad_params.h"
#include "sdk/analytics/analytics.h"
#include "sdk/foundation/helpers/kivo_sdk_utils.h"
#include "sdk/foundation/identity/vxm_config.h"

namespace Kivo {
namespace {

ValueMap LoadData(const std::string& unit) {
    return AdParams::Build(nullptr, unit).ToAdLoadData();
}

} // namespace

std::string AdChanelMax::MaxBADSSlotID() {
    return ChannelSettings().ADSetting.Android_Banner_ID;
}

std::string AdChanelMax::MaxIADSSlotID() {
    return ChannelSettings().ADSetting.Android_Interstitial_ID;
}

std::string AdChanelMax::MaxRADSSlotID() {
    return ChannelSettings().ADSetting.Android_Rewarded_ID;
}

void AdChanelMax::Initialize(bool isDebug) {
    // The key, the user id and the log level are set before InitializeSdk, so that the SDK starts
    // with them.
    IMediation& mediation = Services::Get<IMediation>();
    mediation.SetSdkKey(ChannelSettings().ADSetting.SDK_KEY);
    mediation.SetUserId(VXMConfig::VXM_UID());
    mediation.SetVerboseLogging(isDebug);
    mediation.InitializeSdk();
}

void AdChanelMax::SetBannerBackColor(const std::string& hex) {
    if (hex.empty()) {
        return;
    }
    try {
        // HexToColor throws before the assignment takes place, so a bad text leaves the earlier
        // colour in _backColor.
        _backColor = KivoSDKUtils::HexToColor(hex);
    } catch (const std::invalid_argument& error) {
        Debug::LogError(Format("[Ads] --- The banner keeps its background: {0}", error.what()));
    }
}

void AdChanelMax::LoadBannerAD() {
    const std::string unit = MaxBADSSlotID();
    IMediation& mediation = Services::Get<IMediation>();
    // The banner is created first, because the two calls after it address it by its unit id.
    mediation.CreateBanner(unit, BannerPosition::BottomCenter);
    mediation.SetBannerExtraParameter(unit, "adaptive_banner", "false");
    mediation.SetBannerBackgroundColor(unit, _backColor);
    Analytics::TrackAdBadsLoad(LoadData(unit));
}

void AdChanelMax::LoadInterstitialAD() {
    const std::string unit = MaxIADSSlotID();
    Analytics::TrackAdIadsLoad(LoadData(unit));
    Services::Get<IMediation>().LoadInterstitial(unit);
}

void AdChanelMax::LoadRewardAD() {
    const std::string unit = MaxRADSSlotID();
    Analytics::TrackAdRadsLoad(LoadData(unit));
    Services::Get<IMediation>().LoadRewardedAd(unit);
}

} // namespace Kivo
