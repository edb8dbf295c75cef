#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/services/amazon_ads.h"
#include "sdk/ads/channels/ad_channel.h"

namespace Kivo {

/// Fetches Amazon bids and attaches each result to the mediation's ad unit. A banner bid is fetched at every
/// load, and a video bid at every load until one has succeeded. It must outlive its requests.
class AdChanelAmazon final : public IAdChannel, public IAsyncRequestChannel {
public:
    struct AdSize {
        int width;
        int height;
    };

    static constexpr std::string_view ChanelName = "Amazon";
    static constexpr AdSize BannerSize{320, 50};
    static constexpr AdSize VideoSize{320, 480};

    static std::string AmazonAppID();
    static std::string AmazonBannerSlotID();
    static std::string AmazonInterVideoSlotID();
    static std::string AmazonRewardSlotID();

    void Initialize(bool isDebug = false) override;
    std::string_view Name() const override { return ChanelName; }
    bool IsEnabled() const override { return true; }

    void LoadBannerAD() override;
    void LoadInterstitialAD() override;
    void LoadRewardAD() override;

private:
    struct BidFormat;

    struct Bid {
        std::shared_ptr<IAmazonAdRequest> request;
        /// True until the first success.
        bool firstLoad = true;
    };

    void LoadVideo(const BidFormat& format, Bid& bid, const std::string& slotId);
    void Send(const BidFormat& format, Bid& bid);
    void HandOver(const BidFormat& format, const Bid& bid, bool success, const AndroidValue& result) const;

    static const BidFormat BannerFormat;
    static const BidFormat InterstitialFormat;
    static const BidFormat RewardedFormat;

    Bid _banner;
    Bid _interstitial;
    Bid _rewarded;
};

} // namespace Kivo
