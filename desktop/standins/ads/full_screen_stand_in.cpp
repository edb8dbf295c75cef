/*
 * Plays full-screen ads from load to close for both interstitials and rewarded ads. A load marks
 * its unit as ready, and a show uses that mark up and reports display, payment, an optional click,
 * an optional reward and closing. With a screen the user sets the pace; without one the settings
 * do.
 */
#include "desktop/standins/ads/full_screen_stand_in.h"

#include "desktop/standins/ads/placeholders.h"

namespace Kivo {

FullScreenStandIn::FullScreenStandIn(const FullScreenAdCallbacks& interstitial)
    : _source("INTER", "loadInterstitial"), _showCall("showInterstitial"), _callbacks(interstitial) {}

// The base reference serves the events that both kinds share. The extra pointer marks this object
// as rewarded and reaches the reward event.
FullScreenStandIn::FullScreenStandIn(const RewardedAdCallbacks& rewarded)
    : _source("REWARDED", "loadRewardedAd"),
      _showCall("showRewardedAd"),
      _callbacks(rewarded),
      _rewarded(&rewarded) {}

void FullScreenStandIn::Load(const std::string& unit) {
    Tasks::Start(AnswerLoad(unit));
}

void FullScreenStandIn::Show(const std::string& unit, const std::string& placement) {
    // The ad is spent at once, even if its display then fails. A second show without a new load
    // reports "No ad is ready".
    const bool wasReady = _ready.erase(unit) > 0;
    Tasks::Start(Play(_source.Ad(unit, placement), wasReady));
}

// The unit is taken by value because the task goes on after the caller's string may be gone. The
// lambda may capture by reference, as it runs before the source's AnswerLoad returns.
Task FullScreenStandIn::AnswerLoad(std::string unit) {
    co_await NextFrame();
    _source.AnswerLoad(unit, _callbacks, [&] { _ready.insert(unit); });
}

Task FullScreenStandIn::Play(AdInfo ad, bool wasReady) {
    co_await NextFrame();
    const Reply reply = _source.ReplyTo(_showCall);
    if (!wasReady || reply == Reply::Fail) {
        const AdErrorInfo error = AdSource::Error(-4, wasReady ? "Display failed" : "No ad is ready");
        AdSource::Raise(_callbacks.DisplayFailed, ad.adUnitId, error, ad);
        co_return;
    }

    AdSource::Raise(_callbacks.Displayed, ad.adUnitId, ad);
    AdSource::Raise(_callbacks.RevenuePaid, ad.adUnitId, ad);
    if (Placeholders::CanShow()) {
        // On a screen a silent reply plays like a good one. Without a screen it stops after the
        // payment, so Hidden never comes.
        co_await LetUserWatch(ad);
    } else if (reply == Reply::Silent) {
        co_return;
    } else {
        co_await WatchAsProfileSays(ad, reply);
    }
    AdSource::Raise(_callbacks.Hidden, ad.adUnitId, ad);
}

Task FullScreenStandIn::LetUserWatch(AdInfo ad) {
    const Ref<SceneObject> pane = Placeholders::ShowFullScreenAd(
        _rewarded ? "Rewarded ad\nWatch on to earn the reward" : "Interstitial ad",
        [this, ad] { AdSource::Raise(_callbacks.Clicked, ad.adUnitId, ad); });

    const Seconds rewardTime = Clock::RealTime() + Seconds(_source.NumberSetting("watchSeconds", 2));
    // The pane reference turns false once the user closes the ad. With the default of 2 seconds,
    // closing after 1 second skips the reward but still leads to Hidden.
    while (pane && Clock::RealTime() < rewardTime) {
        co_await NextFrame();
    }
    if (pane && _rewarded) {
        Placeholders::SetCaption(pane, "Rewarded ad\nReward earned");
        GrantReward(ad);
    }
    while (pane) {
        co_await NextFrame();
    }
}

Task FullScreenStandIn::WatchAsProfileSays(AdInfo ad, Reply reply) {
    if (_source.FlagSetting("click", false)) {
        AdSource::Raise(_callbacks.Clicked, ad.adUnitId, ad);
    }
    co_await WaitForRealSeconds(Seconds(_source.NumberSetting("watchSeconds", 0)));
    if (_rewarded && reply == Reply::Ok) {
        GrantReward(ad);
    }
}

// Needs _rewarded to be set; both callers check it first.
void FullScreenStandIn::GrantReward(const AdInfo& ad) const {
    AdSource::Raise(_rewarded->RewardReceived, ad.adUnitId, AdReward{"reward", 1}, ad);
}

} // namespace Kivo
