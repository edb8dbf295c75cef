/*
 * Starts the ad channels and issues the load requests for the three formats. The mediation channel
 * is set up first, then the two bidders, which are kept in a list and asked in that order.
 * Interstitial and rewarded requests pass through TryLoad, which can refuse them, whereas the
 * banner only needs an initialised service. The start event is raised last, after the mediation
 * has been told to load.
 */
#include "sdk/ads/service/ad_service.h"

#include <utility>

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "sdk/ads/channels/ad_chanel_amazon.h"
#include "sdk/ads/channels/ad_channel_pub_matic.h"

namespace Kivo {
namespace {

/// The bids themselves go from the channel straight to the mediation.
void LogResponses(IAsyncRequestChannel& asyncLoader) {
    asyncLoader.OnBannerRequestOver = [](bool success, bool /*firstLoad*/) {
        Debug::Log(Format("--- [Amazon] Async banner response, success:{0} -> OnLoadMaxBanner", success));
    };
    asyncLoader.OnInterstitialRequestOver = [](bool success, bool /*firstLoad*/) {
        Debug::Log(Format("--- [Amazon] Async IV response, success:{0} -> OnLoadMaxIV", success));
    };
    asyncLoader.OnRewardRequestOver = [](bool success, bool /*firstLoad*/) {
        Debug::Log(Format("--- [Amazon] Async RV response, success:{0} > OnLoadMaxRV", success));
    };
}

} // namespace

void ADService::InitService() {
    InitChannels(_initSpec.isDebug);
}

void ADService::InitChannels(bool isDebug) {
    _chanelMax.Initialize(isDebug);
    _chanelMax.SetBannerBackColor(_initSpec.bannerColorHex);

    // Each bidder joins the list only after its Initialize call, so AskBidders does not reach one
    // that was not set up.
    auto amazon = std::make_unique<AdChanelAmazon>();
    amazon->Initialize(isDebug);
    LogResponses(*amazon);
    _adChannels.push_back(std::move(amazon));

    auto pubMatic = std::make_unique<AdChannelPubMatic>();
    pubMatic->Initialize(isDebug);
    _adChannels.push_back(std::move(pubMatic));
}

void ADService::RequestBannerAD() {
    if (!IsInitialized()) {
        return;
    }
    AskBidders(&IAdChannel::LoadBannerAD);
    // Start of the duration that a failed banner load reports; OnBannerLoadedEvent moves it on
    // after each success.
    _badsLoadStartTime = Clock::UtcNow();
    _chanelMax.LoadBannerAD();
    InvokeLogged("ADService::OnBannerStartLoad", OnBannerStartLoad, AdChanelMax::MaxBADSSlotID());
}

void ADService::RequestInterstitialAD() {
    // A refused load raises no start event.
    if (TryLoad(_interstitial, &IAdChannel::LoadInterstitialAD)) {
        InvokeLogged("ADService::OnInterstitialStartLoad", OnInterstitialStartLoad,
                     AdChanelMax::MaxIADSSlotID());
    }
}

void ADService::RequestRewardedAD() {
    if (TryLoad(_rewarded, &IAdChannel::LoadRewardAD)) {
        InvokeLogged("ADService::OnRewardedStartLoad", OnRewardedStartLoad, AdChanelMax::MaxRADSSlotID());
    }
}

bool ADService::TryLoad(FullScreenAd& ad, LoadOperation load) {
    // The order matters: before initialisation TryBeginLoad is not even called, so the ad cannot
    // be put into a loading state without a load.
    if (!IsInitialized() || !ad.TryBeginLoad()) {
        return false;
    }
    AskBidders(load);
    // Set after the bidders were asked, so the time spent in their calls lies before the start
    // mark.
    ad.MarkLoadStart();
    (_chanelMax.*load)();
    return true;
}

// The operation is a member pointer of the channel interface, which lets one loop serve all three
// formats.
void ADService::AskBidders(LoadOperation load) {
    for (const std::unique_ptr<IAdChannel>& channel : _adChannels) {
        (*channel.*load)();
    }
}

} // namespace Kivo
