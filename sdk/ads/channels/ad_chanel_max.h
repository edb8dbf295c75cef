#pragma once

#include <string>
#include <string_view>

#include "platform/engine/graphics/color.h"
#include "sdk/ads/channels/ad_channel.h"

namespace Kivo {

/// The mediation channel: it initialises the mediation, and makes and reports the loads.
class AdChanelMax final : public IAdChannel {
public:
    static constexpr std::string_view ChanelName = "AppLovinMax";

    static std::string MaxBADSSlotID();
    static std::string MaxIADSSlotID();
    static std::string MaxRADSSlotID();

    void Initialize(bool isDebug = false) override;
    std::string_view Name() const override { return ChanelName; }
    bool IsEnabled() const override { return true; }

    /// The background of the banners created from now on. An empty text changes nothing, and neither
    /// does one that is not hexadecimal, which is logged as an error.
    void SetBannerBackColor(const std::string& hex);

    void LoadBannerAD() override;
    void LoadInterstitialAD() override;
    void LoadRewardAD() override;

private:
    Color _backColor;
};

} // namespace Kivo
