#pragma once

#include <memory>
#include <string>

#include "desktop/standins/stand_in.h"
#include "platform/services/amazon_ads.h"
#include "platform/services/open_wrap.h"

namespace Kivo {

/// Stand-in for Amazon Publisher Services. Its one setting under "amazon" is "loadAd": "ok", "fail" or
/// "silent". A request also fails without a slot id or a network. The platform objects are texts.
class AmazonAdsStandIn final : public StandIn, public IAmazonAds {
public:
    AmazonAdsStandIn() : StandIn("amazon") {}

    void Initialize(const std::string& appId) override;
    void SetAdNetworkInfo(AmazonAdNetwork network) override;
    void EnableTesting(bool on) override;
    void EnableLogging(bool on) override;

    std::shared_ptr<IAmazonAdRequest> CreateBannerRequest(int width, int height,
                                                          const std::string& slotId) override;
    std::shared_ptr<IAmazonAdRequest> CreateVideoRequest(int width, int height,
                                                         const std::string& slotId) override;
};

/// Stand-in for the PubMatic OpenWrap SDK, journaled as "openWrap". It has no settings.
class OpenWrapStandIn final : public StandIn, public IOpenWrap {
public:
    OpenWrapStandIn() : StandIn("openWrap") {}

    void SetApplicationInfo(const OpenWrapApplicationInfo& info) override;
    std::string EnableDebugModeKey() const override { return "enable_debug_mode"; }
    std::string EnableTestModeKey() const override { return "enable_test_mode"; }
    std::string NetworkTimeoutKey() const override { return "network_timeout"; }
    AndroidValue ToPlatformObject(const Value& value) const override { return value; }
};

} // namespace Kivo
