#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "sdk/ads/channels/ad_channel.h"

namespace Kivo {

/// Gives the PubMatic SDK the app's store address. Its bids come through the mediation, so it loads nothing.
class AdChannelPubMatic final : public IAdChannel {
public:
    static constexpr std::string_view ChanelName = "PubMatic";

    static std::string PMStoreUrl();
    static std::string PMBannerUnitID();
    static std::string PMInterUnitID();
    static std::string PMRewardUnitID();

    void Initialize(bool isDebug = false) override;
    std::string_view Name() const override { return ChanelName; }
    bool IsEnabled() const override { return true; }

    void LoadBannerAD() override {}
    void LoadInterstitialAD() override {}
    void LoadRewardAD() override {}

    /// Test loads of PubMatic's own units in the adapter's debug mode (see DebugAdLoads).
    static void RequestDebugBanner();
    static void LoadDebugIV();
    static void RequestDebugRV();

    /// Options of the adapter for the later test loads of all three units.
    static void SetNetworkTimeout(std::chrono::seconds timeout);
    static void SetTestMode(bool enabled);
};

} // namespace Kivo
