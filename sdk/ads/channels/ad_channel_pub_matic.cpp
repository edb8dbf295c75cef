/*
 * Passes the store address to OpenWrap and offers test loads of PubMatic's three units through
 * DebugAdLoads. The unit ids come from the settings at each call. Options set by SetNetworkTimeout
 * and SetTestMode go to the mediation as local extra parameters of those units, so they must be
 * set before the test load that should use them.
 */
#include "sdk/ads/channels/ad_channel_pub_matic.h"

#include "platform/engine/core/log.h"
#include "platform/services/open_wrap.h"
#include "sdk/ads/channels/channel_settings.h"
#include "sdk/ads/channels/debug_ad_loads.h"
#include "sdk/foundation/identity/device_util.h"

namespace Kivo {
namespace {

// Kept in a slot and not in a local variable, because the handlers of a running load hold the
// address of loads until the mediation answers.
struct State {
    DebugAdLoads loads{&DeviceUtil::ShowToast};
};

// The adapter's own key, with true turned into a platform object, the form in which the mediation
// takes local extra parameters.
DebugAdLoads::Extras DebugMode() {
    const IOpenWrap& openWrap = Services::Get<IOpenWrap>();
    return {{openWrap.EnableDebugModeKey(), openWrap.ToPlatformObject(true)}};
}

// Converts the value once and gives the same object to the banner, interstitial and rewarded
// units, each through the setter of its own format.
void SetOnAllUnits(const std::string& key, const Value& value) {
    const AndroidValue object = Services::Get<IOpenWrap>().ToPlatformObject(value);
    IMediation& mediation = Services::Get<IMediation>();
    mediation.SetBannerLocalExtraParameter(AdChannelPubMatic::PMBannerUnitID(), key, object);
    mediation.SetInterstitialLocalExtraParameter(AdChannelPubMatic::PMInterUnitID(), key, object);
    mediation.SetRewardedAdLocalExtraParameter(AdChannelPubMatic::PMRewardUnitID(), key, object);
}

} // namespace

std::string AdChannelPubMatic::PMStoreUrl() {
    return ChannelSettings().PubmaticSetting.StoreUrl();
}

std::string AdChannelPubMatic::PMBannerUnitID() {
    return ChannelSettings().PubmaticSetting.BannerUnitID();
}

std::string AdChannelPubMatic::PMInterUnitID() {
    return ChannelSettings().PubmaticSetting.InterUnitID();
}

std::string AdChannelPubMatic::PMRewardUnitID() {
    return ChannelSettings().PubmaticSetting.RewardUnitID();
}

void AdChannelPubMatic::Initialize(bool /*isDebug*/) {
    const std::string storeUrl = PMStoreUrl();
    if (storeUrl.empty()) {
        Debug::Log("[Ads] --- PubMatic with empty store url. skip initialize...");
        return;
    }
    Services::Get<IOpenWrap>().SetApplicationInfo({storeUrl});
}

void AdChannelPubMatic::RequestDebugBanner() {
    Slot<State>().loads.LoadBanner(PMBannerUnitID(), DebugMode());
}

void AdChannelPubMatic::LoadDebugIV() {
    Slot<State>().loads.LoadInterstitial(PMInterUnitID(), DebugMode());
}

void AdChannelPubMatic::RequestDebugRV() {
    Slot<State>().loads.LoadRewarded(PMRewardUnitID(), DebugMode());
}

void AdChannelPubMatic::SetNetworkTimeout(std::chrono::seconds timeout) {
    // count() hands over the bare number of seconds: a timeout of 10s is sent as 10.
    SetOnAllUnits(Services::Get<IOpenWrap>().NetworkTimeoutKey(), timeout.count());
}

void AdChannelPubMatic::SetTestMode(bool enabled) {
    SetOnAllUnits(Services::Get<IOpenWrap>().EnableTestModeKey(), enabled);
}

} // namespace Kivo
