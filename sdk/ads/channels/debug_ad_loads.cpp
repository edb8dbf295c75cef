/*
 * Runs a test load for a banner, an interstitial or a rewarded ad through one shared sequence. The
 * public methods pair a table of format-specific steps with that format's handlers and pass both
 * to Load. Load subscribes to the mediation's callbacks, sets the extra parameters and starts the
 * load. The first matching answer, good or bad, unsubscribes both handlers, writes a log line and
 * shows a toast; a good one also shows the ad.
 */
#include "sdk/ads/channels/debug_ad_loads.h"

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"

namespace Kivo {

// One table for each format, so that Load, Subscribe and Unsubscribe need no branches. successLine
// is a format string whose {0} takes the revenue, while the waterfall is appended to failureLine.
// The handlers keep a reference to the table, so a table must outlive the load; the three below
// are constants of the program.
struct DebugAdLoads::Steps {
    const char* successLine;
    const char* failureLine;
    const char* startToast;
    const char* successToast;
    const char* failureToast;
    AdCallbacks& (*callbacks)(IMediation&);
    void (IMediation::*setLocalExtraParameter)(const std::string&, const std::string&, const AndroidValue&);
    void (*load)(IMediation&, const std::string& unit);
    void (*show)(IMediation&, const std::string& unit);
};

namespace {

constexpr DebugAdLoads::Steps BannerSteps{
    "[PM] Load Banner success => Revenue: {0}",
    "[PM] Load Banner fail => Waterfall:",
    "Load Banner: ",
    "Banner Loaded: ",
    "Banner Load fail: ",
    [](IMediation& max) -> AdCallbacks& { return max.Banner; },
    &IMediation::SetBannerLocalExtraParameter,
    [](IMediation& max, const std::string& unit) { max.CreateBanner(unit, BannerPosition::BottomCenter); },
    [](IMediation& max, const std::string& unit) { max.ShowBanner(unit); },
};

constexpr DebugAdLoads::Steps InterstitialSteps{
    "[PM] Load IV success => Revenue: {0}",
    "[PM] Load IV fail => Waterfall:",
    "Load Interstitial: ",
    "Load IV Success: ",
    "Load IV Fail: ",
    [](IMediation& max) -> AdCallbacks& { return max.Interstitial; },
    &IMediation::SetInterstitialLocalExtraParameter,
    [](IMediation& max, const std::string& unit) { max.LoadInterstitial(unit); },
    [](IMediation& max, const std::string& unit) { max.ShowInterstitial(unit, "pm_test_iv", ""); },
};

constexpr DebugAdLoads::Steps RewardedSteps{
    "[PM] Load RV success => Revenue: {0}",
    "[PM] Load RV fail => Waterfall:",
    "Load RV: ",
    "Load RV Success: ",
    "Load RV Fail: ",
    [](IMediation& max) -> AdCallbacks& { return max.Rewarded; },
    &IMediation::SetRewardedAdLocalExtraParameter,
    [](IMediation& max, const std::string& unit) { max.LoadRewardedAd(unit); },
    [](IMediation& max, const std::string& unit) { max.ShowRewardedAd(unit, "pm_test_rv", ""); },
};

} // namespace

void DebugAdLoads::LoadBanner(const std::string& unit, const Extras& extras) {
    Load(BannerSteps, _banner, unit, extras);
}

void DebugAdLoads::LoadInterstitial(const std::string& unit, const Extras& extras) {
    Load(InterstitialSteps, _interstitial, unit, extras);
}

void DebugAdLoads::LoadRewarded(const std::string& unit, const Extras& extras) {
    Load(RewardedSteps, _rewarded, unit, extras);
}

void DebugAdLoads::Load(const Steps& steps, Handlers& handlers, const std::string& unit,
                        const Extras& extras) {
    // onLoaded is set from Subscribe until Unsubscribe, so it doubles as the mark of a running
    // load. A second call returns here even when it names another unit.
    if (handlers.onLoaded) {
        return;
    }
    // Subscribing comes before the load, or an early answer would find no handler. The parameters
    // are also set before it, since the load has to pick them up.
    Subscribe(steps, handlers, unit);
    IMediation& mediation = Services::Get<IMediation>();
    for (const auto& [key, value] : extras) {
        (mediation.*steps.setLocalExtraParameter)(unit, key, value);
    }
    steps.load(mediation, unit);
    _toast(steps.startToast + unit);
}

void DebugAdLoads::Subscribe(const Steps& steps, Handlers& handlers, const std::string& unit) {
    // The unit is captured by value because the caller's string may be gone when the answer comes.
    // The table, the handlers and this object are captured by address and must stay in place until
    // then.
    handlers.onLoaded = [this, &steps, &handlers, unit](const std::string& loadedUnit, const AdInfo& info) {
        // The mediation's callbacks are shared by the units of a format, so answers for other
        // units are passed over and the wait goes on.
        if (loadedUnit == unit) {
            Unsubscribe(steps, handlers);
            // fmt checks format strings at compile time; this one is picked from the table at run
            // time and therefore needs fmt::runtime.
            Debug::Log(Format(fmt::runtime(steps.successLine), info.revenue));
            steps.show(Services::Get<IMediation>(), unit);
            _toast(steps.successToast + unit);
        }
    };
    handlers.onFailed = [this, &steps, &handlers, unit](const std::string& failedUnit,
                                                        const AdErrorInfo& error) {
        if (failedUnit == unit) {
            Unsubscribe(steps, handlers);
            Debug::Log(steps.failureLine + error.waterfall.ToString());
            _toast(steps.failureToast + unit);
        }
    };
    AdCallbacks& callbacks = steps.callbacks(Services::Get<IMediation>());
    callbacks.Loaded += handlers.onLoaded;
    callbacks.LoadFailed += handlers.onFailed;
}

// Takes off both handlers whichever of them fired, so that the other cannot react to a later load
// of the same unit. The stored listeners are needed to find the subscriptions, so they are cleared
// last; clearing them lets Load start again.
void DebugAdLoads::Unsubscribe(const Steps& steps, Handlers& handlers) {
    AdCallbacks& callbacks = steps.callbacks(Services::Get<IMediation>());
    callbacks.Loaded -= handlers.onLoaded;
    callbacks.LoadFailed -= handlers.onFailed;
    handlers = {};
}

} // namespace Kivo
