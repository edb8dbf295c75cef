/*
 * Fetches Amazon bids for three ad formats and passes each answer to the mediation. The load
 * methods create a request and give it to Send, which attaches the callbacks and starts it. Either
 * outcome reaches HandOver, which stores Amazon's object as a local extra parameter of the
 * matching mediation unit and then raises the format's request-over event. What differs between
 * formats sits in constant BidFormat tables, and what changes over time, the request and the
 * first-load flag, sits in a Bid for each format.
 */
#include "sdk/ads/channels/ad_chanel_amazon.h"

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/services/mediation.h"
#include "sdk/ads/channels/ad_chanel_max.h"
#include "sdk/ads/channels/channel_settings.h"

namespace Kivo {

// What sets one ad format apart, so that Send and HandOver serve all three. The unit is a function
// rather than a string, so its ID is looked up at the time of the handover.
struct AdChanelAmazon::BidFormat {
    std::string_view startLine;
    std::string_view successLine;
    std::string_view failureLine;
    std::string (*mediationUnit)();
    void (IMediation::*setLocalExtraParameter)(const std::string&, const std::string&, const AndroidValue&);
    RequestOver IAsyncRequestChannel::*onRequestOver;
};

// The callbacks in Send keep a reference to this table, which holds because it has static storage.
constexpr AdChanelAmazon::BidFormat AdChanelAmazon::BannerFormat{
    "--- Amazon banner start load ---",        "--- Amazon Banner Load Success ---",
    "--- Amazon Banner Load Fail: [{0}] {1}",  &AdChanelMax::MaxBADSSlotID,
    &IMediation::SetBannerLocalExtraParameter, &IAsyncRequestChannel::OnBannerRequestOver,
};

constexpr AdChanelAmazon::BidFormat AdChanelAmazon::InterstitialFormat{
    "--- Amazon INTER start load ---",
    "--- Amazon INTER Load Success ---",
    "--- Amazon INTER Load Fail: [{0}] {1}",
    &AdChanelMax::MaxIADSSlotID,
    &IMediation::SetInterstitialLocalExtraParameter,
    &IAsyncRequestChannel::OnInterstitialRequestOver,
};

constexpr AdChanelAmazon::BidFormat AdChanelAmazon::RewardedFormat{
    "--- Amazon Reward start load ---",
    "--- Amazon Reward Load Success ---",
    "--- Amazon Reward Load Fail: [{0}] {1}",
    &AdChanelMax::MaxRADSSlotID,
    &IMediation::SetRewardedAdLocalExtraParameter,
    &IAsyncRequestChannel::OnRewardRequestOver,
};

std::string AdChanelAmazon::AmazonAppID() {
    return ChannelSettings().AmazonSetting.AppID();
}

std::string AdChanelAmazon::AmazonBannerSlotID() {
    return ChannelSettings().AmazonSetting.BannerSlotID();
}

std::string AdChanelAmazon::AmazonInterVideoSlotID() {
    return ChannelSettings().AmazonSetting.InterSlotID();
}

std::string AdChanelAmazon::AmazonRewardSlotID() {
    return ChannelSettings().AmazonSetting.RewardSlotID();
}

void AdChanelAmazon::Initialize(bool isDebug) {
    IAmazonAds& amazon = Services::Get<IAmazonAds>();
    amazon.Initialize(AmazonAppID());
    amazon.SetAdNetworkInfo(AmazonAdNetwork::Max);
    Debug::Log(Format("[Ads] --- Amazon init start isDebug:{0},    AmazonID:{1}", isDebug, AmazonAppID()));
    amazon.EnableTesting(isDebug);
    amazon.EnableLogging(isDebug);
}

void AdChanelAmazon::LoadBannerAD() {
    Debug::Log(BannerFormat.startLine);
    // A banner is requested anew on every load, so the previous request's fetch manager is shut
    // down before the request is replaced.
    if (_banner.request) {
        _banner.request->DestroyFetchManager();
    }
    _banner.request = Services::Get<IAmazonAds>().CreateBannerRequest(BannerSize.width, BannerSize.height,
                                                                      AmazonBannerSlotID());
    Send(BannerFormat, _banner);
}

void AdChanelAmazon::LoadInterstitialAD() {
    LoadVideo(InterstitialFormat, _interstitial, AmazonInterVideoSlotID());
}

void AdChanelAmazon::LoadRewardAD() {
    LoadVideo(RewardedFormat, _rewarded, AmazonRewardSlotID());
}

void AdChanelAmazon::LoadVideo(const BidFormat& format, Bid& bid, const std::string& slotId) {
    // After one successful bid no further video request is made. The event is still raised, as a
    // success that is no first load, so that whoever waits for it can go on.
    if (!bid.firstLoad) {
        (this->*format.onRequestOver)(true, false);
        return;
    }
    Debug::Log(format.startLine);
    bid.request = Services::Get<IAmazonAds>().CreateVideoRequest(VideoSize.width, VideoSize.height, slotId);
    Send(format, bid);
}

void AdChanelAmazon::Send(const BidFormat& format, Bid& bid) {
    // The callbacks hold this channel and its bid by reference, so both must outlive the request.
    // They are attached before LoadAd, so no answer can arrive without a receiver.
    bid.request->onSuccess = [this, &format, &bid](const AmazonAdResponse& response) {
        Debug::Log(format.successLine);
        HandOver(format, bid, true, response.platformObject);
        // Cleared only after HandOver, which reads the flag: the first banner success reports
        // true, later ones false. A failure leaves it set, so the next video load asks Amazon
        // again.
        bid.firstLoad = false;
    };
    bid.request->onFailure = [this, &format, &bid](const AmazonAdError& error) {
        // The pattern comes from the table and is not known at compile time, hence fmt::runtime.
        // Code 3 with the message "no bid" fills the end as "[3] no bid".
        Debug::Log(Format(fmt::runtime(format.failureLine), error.code, error.message));
        HandOver(format, bid, false, error.platformObject);
    };
    bid.request->LoadAd();
}

void AdChanelAmazon::HandOver(const BidFormat& format, const Bid& bid, bool success,
                              const AndroidValue& result) const {
    // The parameter is set before the event is raised, so that a handler which starts the
    // mediation's load finds it in place.
    const std::string key = success ? "amazon_ad_response" : "amazon_ad_error";
    (Services::Get<IMediation>().*format.setLocalExtraParameter)(format.mediationUnit(), key, result);

    // A video request is only ever made as a first load, even if another one has succeeded meanwhile.
    const bool isVideo = &bid != &_banner;
    (this->*format.onRequestOver)(success, isVideo || bid.firstLoad);
}

} // namespace Kivo
