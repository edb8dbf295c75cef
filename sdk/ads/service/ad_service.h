#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "sdk/ads/channels/ad_chanel_max.h"
#include "sdk/ads/service/ad_service_base.h"

namespace Kivo {

/// The game's ad service. Every load first asks the bidders and then, without waiting for them, the
/// mediation.
class ADService final : public ADServiceBase<ADService> {
public:
    static constexpr std::string_view Version = "1.6.0";

    void RequestBannerAD() override;
    void RequestInterstitialAD() override;
    void RequestRewardedAD() override;

private:
    using LoadOperation = void (IAdChannel::*)();

    void InitService() override;
    void InitChannels(bool isDebug);
    void AskBidders(LoadOperation load);
    bool TryLoad(FullScreenAd& ad, LoadOperation load);

    std::vector<std::unique_ptr<IAdChannel>> _adChannels;
    AdChanelMax _chanelMax;
};

} // namespace Kivo
