#pragma once

#include <string>
#include <utility>

namespace Kivo {

/// What the ad service loads once the mediation is ready.
struct AdsInitSpec {
    static constexpr const char* DefaultBannerColorHex = "#00000040";

    static AdsInitSpec Build(bool loadBanner = true, bool loadInterstitial = true, bool loadReward = true,
                             bool autoLoad = true, bool isDebug = false,
                             std::string bannerColorHex = DefaultBannerColorHex) {
        return {loadBanner, loadInterstitial, loadReward, autoLoad, isDebug, std::move(bannerColorHex)};
    }

    /// All three formats.
    static AdsInitSpec BuildDefault(bool autoLoad = true, bool isDebug = false) {
        return Build(true, true, true, autoLoad, isDebug);
    }

    /// The rewarded ad only.
    static AdsInitSpec BuildWithNoAds(bool autoLoad = true, bool isDebug = false) {
        return Build(false, false, true, autoLoad, isDebug);
    }

    bool loadBanner = false;
    bool loadInterstitial = false;
    bool loadRewarded = false;
    /// When false, nothing loads until it is requested.
    bool autoLoad = false;
    /// Turns on the logging and test modes of the ad SDKs.
    bool isDebug = false;
    /// "#RRGGBB" or "#RRGGBBAA": the background that the banner is created with.
    std::string bannerColorHex;
};

} // namespace Kivo
