/*
 * Declares the ad mediation interface and the data its events carry. Requests go in through the
 * virtual methods, and results come back through the public event members, grouped by ad format.
 * Full-screen ads are loaded, tested for readiness and shown in separate calls, while a banner is
 * created once and then shown or hidden. Since events never arrive inside the call that caused
 * them, a caller must keep its own state between the request and the answer.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/event.h"
#include "platform/engine/graphics/color.h"
#include "platform/services/android_bridge.h"

namespace Kivo {

struct WaterfallInfo {
    /// Empty when the load ran through no waterfall.
    std::string name;
    /// What the networks answered, for a log line.
    std::string responses;

    std::string ToString() const {
        // The fields are inserted as they are: name "A" and responses "B" give "[WaterfallInfo:
        // name = A, responses = B]", and an empty name leaves its place blank.
        return "[WaterfallInfo: name = " + name + ", responses = " + responses + "]";
    }
};

struct AdInfo {
    std::string adUnitId;
    std::string format;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeId;
    /// In US dollars.
    double revenue = 0;
    std::string revenuePrecision;
    WaterfallInfo waterfall;
    std::chrono::milliseconds latency{};
    std::string dspName;
};

// Carries two separate pairs of code and message, one of them for the mediated network. Both codes
// start at 0, so an unset one looks the same as a reported 0.
struct AdErrorInfo {
    std::int32_t code = 0;
    std::string message;
    std::int32_t mediatedNetworkErrorCode = 0;
    std::string mediatedNetworkErrorMessage;
    std::string adLoadFailureInfo;
    WaterfallInfo waterfall;
    std::chrono::milliseconds latency{};
};

struct AdReward {
    std::string label;
    std::int32_t amount = 0;
};

struct MediationConfiguration {
    std::string countryCode;
};

enum class BannerPosition { TopCenter, BottomCenter };

/// The callbacks of every ad format. The first argument is always the ad unit id.
struct AdCallbacks {
    Event<const std::string&, const AdInfo&> Loaded;
    Event<const std::string&, const AdErrorInfo&> LoadFailed;
    Event<const std::string&, const AdInfo&> Clicked;
    Event<const std::string&, const AdInfo&> RevenuePaid;
};

// Code that takes an AdCallbacks reference can subscribe to the shared events of any format. There
// is no virtual destructor, so these must not be deleted through a base pointer.
struct FullScreenAdCallbacks : AdCallbacks {
    Event<const std::string&, const AdInfo&> Displayed;
    Event<const std::string&, const AdErrorInfo&, const AdInfo&> DisplayFailed;
    Event<const std::string&, const AdInfo&> Hidden;
};

struct RewardedAdCallbacks : FullScreenAdCallbacks {
    Event<const std::string&, const AdReward&, const AdInfo&> RewardReceived;
};

/// The AppLovin MAX mediation. Main thread. An implementation raises its events there too, and never from
/// inside the call that caused them.
class IMediation {
public:
    virtual ~IMediation() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetVerboseLogging(bool on) = 0;
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    virtual void SetMuted(bool muted) = 0;
    // Completion is announced by SdkInitialized, which is not raised inside this call; a handler
    // added on the main thread right after it still hears the event.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ShowMediationDebugger() = 0;

    virtual void ClearAllTargetingData() = 0;
    virtual void SetTargetingKeywords(const std::vector<std::string>& keywords) = 0;

    /// Makes a hidden banner and starts its first load.
    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                         const std::string& value) = 0;
    // Unlike the plain extra parameter, this takes an AndroidValue, so it can carry an object of
    // the platform, such as the platformObject of an Amazon bid response.
    virtual void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                              const AndroidValue& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, Color color) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void StartBannerAutoRefresh(const std::string& unit) = 0;
    virtual void StopBannerAutoRefresh(const std::string& unit) = 0;

    virtual void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                    const AndroidValue& value) = 0;
    virtual void LoadInterstitial(const std::string& unit) = 0;
    // Readiness is a question to ask just before showing; asking it starts no load.
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    /// An empty placement or custom data is none.
    virtual void ShowInterstitial(const std::string& unit, const std::string& placement,
                                  const std::string& customData) = 0;

    virtual void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                                  const AndroidValue& value) = 0;
    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit, const std::string& placement,
                                const std::string& customData) = 0;

    Event<const MediationConfiguration&> SdkInitialized;
    // Each format has its own set of events, but all units of a format share it, so a handler must
    // compare the ad unit id when more than one unit is in use.
    AdCallbacks Banner;
    FullScreenAdCallbacks Interstitial;
    RewardedAdCallbacks Rewarded;
};

} // namespace Kivo
