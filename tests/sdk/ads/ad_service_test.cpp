/*
 * Runs the ad service against simulated ad SDKs whose answers SetDevice chooses, and moves the
 * clock by hand so that delays and durations come out exact. Three trails are compared: the steps
 * noted by game callbacks, the analytics events, and the calls that reached each SDK. Most tests
 * start the service, show an ad, let frames and time pass until it closes, then check the trails
 * in order. The reload tests run once for interstitials and once for rewarded ads, with a table
 * row supplying the calls that differ.
 */
#include <stdexcept>
#include <utility>

#include "platform/engine/core/device.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/widgets.h"
#include "platform/services/display.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "tests/sdk/ads/ads_test.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

// The builders below nest, and events are compared as whole strings, so the order of the fields
// counts. Paid("inter", "level") yields "value=0.004 currency=USD ad_platform=MAX
// ad_source=TestNetwork ad_unit_name=inter ad_placement=test_placement
// ad_creative_id=test_creative item_category=level".
std::string AdOf(std::string_view unit) {
    return Format("ad_unit_name={0} ad_placement=test_placement ad_creative_id=test_creative", unit);
}

std::string Impression(std::string_view unit, std::string_view category) {
    return Format("ad_platform=MAX ad_source=TestNetwork {0} item_category={1}", AdOf(unit), category);
}

std::string Paid(std::string_view unit, std::string_view category) {
    return "value=0.004 currency=USD " + Impression(unit, category);
}

// Built apart from Paid because ad_format stands between the source and the unit, and no
// item_category follows.
std::string Revenue(std::string_view format, std::string_view unit) {
    return Format(
        "ad_impression value=0.004 currency=USD ad_platform=MAX ad_source=TestNetwork ad_format={0} {1}",
        format, AdOf(unit));
}

class AdServiceTest : public AdsTest {
protected:
    /// An action that adds the step to `steps`.
    auto Note(std::string step) {
        // The fold appends each argument after a space, so Note("load") called with "banner"
        // records "load banner", and a call without arguments records the bare step. One helper
        // therefore fits callbacks of different signatures. The step is copied into the lambda,
        // but the fixture is held by pointer and must outlive it.
        return [this, step](const auto&... details) { steps.push_back((step + ... + (" " + details))); };
    }

    void ShowRewarded() { Ads().ShowRewardedAD("shop", Note("reward"), Note("fail"), Note("dismiss")); }

    Texts steps;
};

TEST_F(AdServiceTest, StartsTheSdksOnceAndLoadsBeforeTellingTheCaller) {
    // The id has to be set before the start, as it is handed to the mediation ahead of
    // initializeSdk.
    VXMConfig::SetVXM_UID("user-1");
    Ads().OnBannerStartLoad += Note("load");
    Ads().OnInterstitialStartLoad += Note("load");
    Ads().OnRewardedStartLoad += Note("load");
    Ads().StartService(Note("ready"), AdsInitSpec::BuildDefault(true, true));
    // The second start must change nothing: its action is never noted, and the banner and
    // interstitial of the first spec are loaded all the same.
    Ads().StartService(Note("second"), AdsInitSpec::BuildWithNoAds());
    EXPECT_TRUE(Ads().IsInitialized());
    Frames();

    // "ready" comes last, so a caller may rely on the loads having been started by then.
    EXPECT_THAT(steps, ElementsAre("load banner", "load inter", "load reward", "ready"));
    EXPECT_THAT(
        Calls("mediation"),
        ElementsAre("setExtraParameter(enable_black_screen_fixes, true)", "setSdkKey(3)", "setUserId(user-1)",
                    "setVerboseLogging(True)", "initializeSdk()", "setMuted(False)",
                    "createBanner(banner, bottom)", "setBannerExtraParameter(banner, adaptive_banner, false)",
                    "setBannerBackgroundColor(banner, 0, 0, 0, 64)", "loadInterstitial(inter)",
                    "loadRewardedAd(reward)"));
    EXPECT_THAT(Calls("amazon"),
                ElementsAre("initialize(amazon-app)", "setAdNetworkInfo(MAX)", "enableTesting(True)",
                            "enableLogging(True)", "loadAd(banner, 320, 50, a-banner)",
                            "loadAd(video, 320, 480, a-inter)", "loadAd(video, 320, 480, a-reward)"));
    EXPECT_THAT(Calls("openWrap"), ElementsAre("setApplicationInfo(https://store.invalid/app)"));
    EXPECT_TRUE(Logged("[Kivo.ADService]::AD SDK Start Init"));
}

TEST_F(AdServiceTest, LoadsOnlyWhatTheSpecAsksFor) {
    // Even this spec loads the rewarded ad; it leaves out the banner and the interstitial.
    // BuildDefault(false), used after the restart, loads nothing and still reports ready.
    StartAds(AdsInitSpec::BuildWithNoAds());
    EXPECT_THAT(Events(), ElementsAre(StartsWith("rads_load "), StartsWith("rads_loaded ")));

    Restart();
    Ads().StartService(Note("ready"), AdsInitSpec::BuildDefault(false));
    Frames(3);
    EXPECT_THAT(Events(), IsEmpty());
    EXPECT_THAT(steps, ElementsAre("ready"));
}

TEST_F(AdServiceTest, OnlyWarnsBeforeTheStartAndWithoutAnAd) {
    const auto showBoth = [this] {
        Ads().ShowInterstitialAD("level", Note("dismiss"));
        ShowRewarded();
    };
    // None of these calls may reach the mediation before the start, and unlike the two shows they
    // log no warning under the service's prefix.
    Ads().RequestBannerAD();
    Ads().RequestInterstitialAD();
    Ads().RequestRewardedAD();
    Ads().ShowMaxDebugPanel();
    showBoth();
    EXPECT_THAT(Calls("mediation"), IsEmpty());

    StartAds(AdsInitSpec::BuildDefault(false));
    showBoth();
    Advance(5s);
    // A refused show calls neither its fail nor its dismiss action, even after 5 s; the warning is
    // all the caller gets.
    EXPECT_THAT(steps, IsEmpty());
    EXPECT_THAT(LinesWith("[Kivo.ADService]::", LogType::Warning),
                ElementsAre("[Kivo.ADService]::广告未初始化完成，无法显示插屏广告",
                            "[Kivo.ADService]::广告未初始化完成，无法显示视频广告",
                            "[Kivo.ADService]::插屏没有加载准备好，无法显示插屏广告",
                            "[Kivo.ADService]::广告没有准备好，无法显示视频广告"));
}

TEST_F(AdServiceTest, ReportsAnInterstitialsLife) {
    SetDevice("mediation", "click", true);
    SetDevice("mediation", "watchSeconds", 5);
    StartAds(AdsInitSpec::BuildDefault(false));
    Ads().OnInterstitialLoaded += Note("loaded");
    Ads().OnInterstitialClosed += Note("closed");

    Ads().RequestInterstitialAD();
    // The load is answered as the clock moves on by 250 ms, which becomes the duration of
    // iads_loaded.
    Advance(250ms, 250ms);
    Ads().ShowInterstitialAD("level", Note("dismiss"));
    // This frame brings the ad on screen before time passes, so the 5 s of watching are reported
    // as exactly 5000.
    Frames();
    Advance(5s, 1s);

    EXPECT_THAT(steps, ElementsAre("loaded", "dismiss", "closed"));
    // Until the ad is shown its category is not_set; from the impression on it is the "level"
    // given to the show. The click repeats the paid fields because the revenue is already known by
    // then.
    EXPECT_THAT(Events(),
                ElementsAre("iads_load item_category=not_set item_name=inter",
                            "iads_loaded item_category=not_set item_name=inter duration=250",
                            "iads_imp " + Impression("inter", "level"), "iads_paid " + Paid("inter", "level"),
                            Revenue("INTER", "inter"), "iads_clk " + Paid("inter", "level"),
                            "iads_close item_category=level duration=5000"));
    EXPECT_THAT(Calls("adjust", "trackAdRevenue"),
                ElementsAre(testing::EndsWith(", 0.004, USD, TestNetwork, inter, test_placement)")));
}

TEST_F(AdServiceTest, ReportsARewardedAdsLife) {
    SetDevice("mediation", "click", true);
    SetDevice("mediation", "watchSeconds", 30);
    StartAds(AdsInitSpec::BuildDefault(false));
    Ads().OnRewardLoaded += Note("loaded");
    Ads().OnRewardClosed += Note("closed");

    Ads().RequestRewardedAD();
    Advance(500ms, 500ms);
    ShowRewarded();
    Frames();
    Advance(30s, 1s);

    const std::string paid = Paid("reward", "shop");
    // The reward is given before the dismissal, and the caller's own actions run before the closed
    // event reaches its listeners.
    EXPECT_THAT(steps, ElementsAre("loaded", "reward", "dismiss", "closed"));
    // The first reward is reported twice, once as rads_rewarded and once as first_rads_rewarded.
    EXPECT_THAT(Events(),
                ElementsAre("rads_load item_category=not_set item_name=reward",
                            "rads_loaded item_category=not_set item_name=reward duration=500",
                            "rads_imp " + Impression("reward", "shop"), "rads_paid " + paid,
                            Revenue("REWARDED", "reward"), "rads_clk " + paid, "rads_rewarded " + paid,
                            "first_rads_rewarded " + paid, "rads_close item_category=shop duration=30000"));
}

TEST_F(AdServiceTest, GivesEachEarnedRewardExactlyOnce) {
    StartAds();
    for (const char* reply : {"ok", "cancel", "fail", "ok"}) {
        SetDevice("mediation", "showRewardedAd", reply);
        ShowRewarded();
        // An ad is already on its way when this second show comes, so it must be dropped: "second
        // reward" appears nowhere in the steps.
        Ads().ShowRewardedAD("double tap", Note("second reward"));
        // Three seconds cover the 2 s wait before a replacement is requested, so the next round
        // finds an ad ready.
        Advance(3s);
    }
    // Round by round: "ok" gives reward and dismiss, "cancel" only dismiss, "fail" only the fail
    // action, and the last "ok" shows that the failure left nothing behind.
    EXPECT_THAT(steps, ElementsAre("reward", "dismiss", "dismiss", "fail OnRewardedAdFailedToDisplayEvent",
                                   "reward", "dismiss"));
}

TEST_F(AdServiceTest, WhileAFullScreenAdIsOnScreenNoOtherIsShown) {
    SetDevice("mediation", "watchSeconds", 5);
    StartAds();
    // Needs a show just before it. The first frame puts that ad on screen, then replacements for
    // both formats are loaded, so that the refusals can only come from the ad on screen and not
    // from a missing one. The last line lets the ad run its 5 s and close.
    const auto tryBothWhileTheNextIsLoaded = [this] {
        Frames();
        Ads().RequestInterstitialAD();
        Ads().RequestRewardedAD();
        Frames(2);
        ASSERT_TRUE(Ads().IsInterstitialADReady() && Ads().IsRewardedADReady());
        Ads().ShowInterstitialAD("over", Note("dismiss over"));
        Ads().ShowRewardedAD("over", Note("reward over"), Note("fail over"), Note("dismiss over"));
        Advance(5s, 1s);
    };
    ShowRewarded();
    tryBothWhileTheNextIsLoaded();
    Ads().ShowInterstitialAD("level", Note("interstitial dismiss"));
    tryBothWhileTheNextIsLoaded();
    // A closed ad no longer holds the next one back, not even in its own action.
    Ads().ShowRewardedAD("shop", Note("reward"), {}, [this] {
        steps.emplace_back("dismiss");
        Ads().ShowInterstitialAD("after", Note("interstitial dismiss"));
    });
    Frames();
    // Five seconds for the rewarded ad, one step until the interstitial comes on screen and five
    // more for it make 11. The duration of "after" counts from its show call, hence 6000 rather
    // than 5000.
    Advance(11s, 1s);

    // None of the "over" actions appears, so a refused show leaves the actions of the ad on screen
    // in place.
    EXPECT_THAT(steps, ElementsAre("reward", "dismiss", "interstitial dismiss", "reward", "dismiss",
                                   "interstitial dismiss"));
    EXPECT_THAT(Events("rads_close"), ElementsAre("rads_close item_category=shop duration=5000",
                                                  "rads_close item_category=shop duration=5000"));
    EXPECT_THAT(Events("iads_close"), ElementsAre("iads_close item_category=level duration=5000",
                                                  "iads_close item_category=after duration=6000"));
    const std::string interstitialRefused =
        "[Kivo.ADService]::A full-screen ad is on screen, so the interstitial is not shown";
    const std::string rewardedRefused =
        "[Kivo.ADService]::A full-screen ad is on screen, so the rewarded ad is not shown";
    EXPECT_THAT(LinesWith("[Kivo.ADService]::", LogType::Warning),
                ElementsAre(interstitialRefused, rewardedRefused, interstitialRefused, rewardedRefused));
}

TEST_F(AdServiceTest, AShowFromACloseCallbackLeavesTheClosedAdItsPlacementAndDuration) {
    SetDevice("mediation", "watchSeconds", 5);
    StartAds();
    bool showAgain = true;
    Ads().OnRewardClosed += [this, &showAgain] {
        // The exchange lets only the first close show another ad; otherwise the close of "next"
        // would ask for a third.
        if (std::exchange(showAgain, false)) {
            Ads().ShowRewardedAD("next", Note("next reward"));
        }
    };
    // Both ads of a format play one after the other; the second starts a frame after the first closes.
    const auto loadTheNextAndWatchBoth = [this] {
        Frames();
        // The replacements are requested while the first ad is still on screen, so that a show
        // from its close callback finds one ready.
        Ads().RequestRewardedAD();
        Ads().RequestInterstitialAD();
        Frames(2);
        Advance(12s, 1s);
    };
    ShowRewarded();
    loadTheNextAndWatchBoth();
    Ads().ShowInterstitialAD("level", [this] {
        steps.emplace_back("dismiss");
        Ads().ShowInterstitialAD("after", Note("after dismiss"));
    });
    loadTheNextAndWatchBoth();

    EXPECT_THAT(steps, ElementsAre("reward", "dismiss", "next reward", "dismiss", "after dismiss"));
    // The show of "next" happens before the closed ad is done with. Had it overwritten the
    // placement or the start time, the first line would not read shop and 5000.
    EXPECT_THAT(Events("rads_close"), ElementsAre("rads_close item_category=shop duration=5000",
                                                  "rads_close item_category=next duration=6000"));
    EXPECT_THAT(Events("iads_close"), ElementsAre("iads_close item_category=level duration=5000",
                                                  "iads_close item_category=after duration=6000"));
}

TEST_F(AdServiceTest, AGameCallbackThatThrowsStopsNeitherTheOtherListenersNorTheAdsSteps) {
    StartAds();
    const auto fail = [](const auto&...) { throw std::runtime_error("game bug"); };
    // The throwing listener is added ahead of the noting one each time, so the note is reached
    // only if every listener is guarded on its own.
    Ads().OnRewardClosed += fail;
    Ads().OnRewardClosed += Note("rewarded closed");
    Ads().OnRewardFailed += fail;
    Ads().OnRewardFailed += Note("rewarded failed");
    Ads().OnInterstitialClosed += fail;
    Ads().OnInterstitialClosed += Note("interstitial closed");
    // Drops the calls and events of the start, so the counts below cover the three shows alone.
    ClearJournal();

    Ads().ShowRewardedAD("shop", fail, fail, fail);
    Frames(3);
    Ads().ShowInterstitialAD("level", fail);
    Frames(3);
    // Set once the first rewarded ad has closed, so only the second one fails. The wait after it
    // gives that second ad time to load.
    SetDevice("mediation", "showRewardedAd", "fail");
    Advance(3s);
    Ads().ShowRewardedAD("shop", fail, fail, fail);
    Frames(3);
    Advance(3s);

    EXPECT_THAT(steps, ElementsAre("rewarded closed", "interstitial closed", "rewarded failed"));
    EXPECT_THAT(Events("rads_close"), ElementsAre(StartsWith("rads_close item_category=shop")));
    EXPECT_THAT(Events("rads_rewarded"), SizeIs(1));
    EXPECT_THAT(Events("rads_failed"), SizeIs(1));
    EXPECT_THAT(Events("iads_close"), ElementsAre(StartsWith("iads_close item_category=level")));
    // Each close and the display failure had the next ad requested 2 s later.
    EXPECT_THAT(Calls("mediation", "loadRewardedAd"), SizeIs(2));
    EXPECT_THAT(Calls("mediation", "loadInterstitial"), SizeIs(1));
    // Seven exceptions in three groups: the rewarded ad that closed throws from two actions and
    // one event, the interstitial from one of each, and the failed rewarded ad likewise. Each line
    // names the callback that threw.
    EXPECT_THAT(
        Lines(LogType::Exception),
        ElementsAre("onRewarded: std::runtime_error: game bug", "onDismissed: std::runtime_error: game bug",
                    "ADService::OnRewardClosed: std::runtime_error: game bug",
                    "onDismissed: std::runtime_error: game bug",
                    "ADService::OnInterstitialClosed: std::runtime_error: game bug",
                    "onFailed: std::runtime_error: game bug",
                    "ADService::OnRewardFailed: std::runtime_error: game bug"));
}

TEST_F(AdServiceTest, OnlyARewardedDisplayFailureRaisesTheFailedEvent) {
    StartAds();
    Ads().OnInterstitialFailed += Note("interstitial failed");
    Ads().OnRewardFailed += Note("rewarded failed");
    SetDevice("mediation", "showInterstitial", "fail");
    SetDevice("mediation", "showRewardedAd", "fail");
    Ads().ShowInterstitialAD("level", Note("dismiss"));
    Frames();
    ShowRewarded();
    Frames();

    // The failed interstitial leaves only an error in the log: neither its dismiss action nor
    // OnInterstitialFailed runs. That event is raised when a load fails, as the next test shows.
    EXPECT_THAT(steps, ElementsAre("fail OnRewardedAdFailedToDisplayEvent", "rewarded failed"));
    EXPECT_THAT(
        Lines(LogType::Error),
        ElementsAre("[Kivo.ADService]::InterstitialFailedToDisplayEvent AdLoadFailureInfo:TestNetwork: "
                    "Display failed, Message: Display failed",
                    StartsWith("[Kivo.ADService]::OnRewardedAdFailedToDisplayEvent AdLoadFailureInfo:")));
}

TEST_F(AdServiceTest, RecoversWhenTheNetworkComesBack) {
    Device::SetReachability(NetworkReachability::NotReachable);
    Ads().OnInterstitialFailed += Note("interstitial failed");
    Ads().OnRewardFailed += Note("rewarded failed");
    StartAds();
    EXPECT_THAT(steps, ElementsAre("interstitial failed", "rewarded failed"));

    Device::SetReachability(NetworkReachability::CarrierData);
    // The first retry is due 2 s after a failed load, so 3 s leave room for the retry and its
    // answer.
    Advance(3s);
    EXPECT_TRUE(Ads().IsInterstitialADReady() && Ads().IsRewardedADReady());
}

TEST_F(AdServiceTest, ReportsABannersLife) {
    SetDevice("mediation", "bannerRefreshSeconds", 10);
    Ads().OnBannerLoaded += Note("loaded");
    StartAds(AdsInitSpec::Build(true, false, false));
    Ads().ShowBanner("menu");
    // Showing a visible banner again adds no second impression, but it does change the placement:
    // bads_imp says menu, the later click says level.
    Ads().ShowBanner("level");
    Advance(10s, 1s);
    Frames(2);
    SetDevice("mediation", "loadBanner", "fail");
    Advance(10s, 1s);
    Frames();
    // Raised directly with nothing but a revenue, so the source and placement come out empty and
    // the creative id as not_set.
    Mediation().Banner.Clicked.Invoke("banner", {.revenue = 0.5});
    Ads().HideBanner();
    // The second hide must not report again. After it, neither the payment nor 100 s of waiting
    // may add an event, so refreshing has stopped.
    Ads().HideBanner();
    Mediation().Banner.RevenuePaid.Invoke("banner", {.revenue = 0.5});
    Advance(100s, 1s);

    // The load at the start and the refresh after 10 s. Only the refresh falls within the time the
    // banner is shown, which is why bads_hide counts one load and one failure.
    EXPECT_THAT(steps, ElementsAre("loaded", "loaded"));
    EXPECT_THAT(
        Events(),
        ElementsAre("bads_load item_category=not_set item_name=banner",
                    "bads_imp item_category=menu item_name=banner", Revenue("BANNER", "banner"),
                    Revenue("BANNER", "banner"),
                    "bads_failed item_category=not_set item_name=banner error_code=204 duration=10000",
                    "bads_clk value=0.5 currency=USD ad_platform=MAX ad_source= ad_unit_name=banner "
                    "ad_placement= ad_creative_id=not_set item_category=level",
                    "bads_hide loaded_times=1 fail_times=1"));
}

TEST_F(AdServiceTest, EachShowAppliesTheBannerColourAndAPauseHoldsOnlyAVisibleBanner) {
    StartAds();
    ClearJournal();
    // No banner has been shown yet, so this pause and resume must make no call.
    Ads().OnAppPaused(true);
    Ads().OnAppPaused(false);
    Ads().ShowBanner();
    Ads().OnAppPaused(true);
    Ads().OnAppPaused(false);
    Ads().SetBannerBackgroundColor({1, 0, 0, 1});
    Ads().ShowBanner();

    // Three calls come from the first show, two from the pause and resume, and three from the
    // second show. Setting the colour makes no call by itself; it takes effect at the next show.
    EXPECT_THAT(
        Calls("mediation"),
        ElementsAre("showBanner(banner)", "setBannerBackgroundColor(banner, 0, 0, 0, 0)",
                    "startBannerAutoRefresh(banner)", "stopBannerAutoRefresh(banner)",
                    "startBannerAutoRefresh(banner)", "showBanner(banner)",
                    "setBannerBackgroundColor(banner, 1, 0, 0, 1)", "startBannerAutoRefresh(banner)"));
}

TEST_F(AdServiceTest, WithADisplayTheUserEarnsTheRewardByWatching) {
    // Has to be provided before the ads start. From then on the ad is an object in the scene with
    // a close button, and closing it is up to the test.
    Services::Provide(std::make_shared<IDisplay>());
    StartAds();
    for (const Seconds watched : {1s, 3s}) {
        ShowRewarded();
        Advance(watched);
        // The ad must survive a change of scene, or the next line would find no button to press.
        Scene::Load(R"({"objects": []})");
        Scene::Find("test_ad")->Find("close")->GetComponent<Button>()->Click();
        Advance(3s);
    }
    // Closing after 1 s only dismisses; closing after 3 s earns the reward first.
    EXPECT_THAT(steps, ElementsAre("dismiss", "reward", "dismiss"));
}

// One row per ad format. The load and show calls name the reply to set through SetDevice, and the
// load call also picks the matching calls out of the journal.
struct AdFormat {
    const char* name;
    const char* loadCall;
    const char* showCall;
    const char* failedEvent;
    void (*request)();
    void (*show)();
};

class ReloadTest : public AdsTest, public testing::WithParamInterface<AdFormat> {
protected:
    /// Steps the clock up to the format's next load request, and lets that be answered.
    double SecondsUntilNextLoad() {
        constexpr Seconds Step{0.5};
        ClearJournal();
        Seconds waited{};
        while (Calls("mediation", GetParam().loadCall).empty() && waited < 200s) {
            Advance(Step, Step);
            waited += Step;
        }
        Frames();
        return waited.count();
    }
};

TEST_P(ReloadTest, BacksOffTo64SecondsAndStartsOverAfterASuccess) {
    SetDevice("mediation", GetParam().loadCall, "fail");
    StartAds();
    // Checked before the first wait is measured, as measuring clears the journal. The duration is
    // 0 because the answer comes without the clock moving.
    EXPECT_THAT(Events(GetParam().failedEvent), ElementsAre(testing::EndsWith(" error_code=204 duration=0")));
    for (const double expected : {2, 4, 8, 16, 32, 64, 64}) {
        EXPECT_EQ(SecondsUntilNextLoad(), expected);
    }

    SetDevice("mediation", GetParam().loadCall, "ok");
    // The last failure still costs 64 s, and the load that ends this wait succeeds, which resets
    // the back-off.
    EXPECT_EQ(SecondsUntilNextLoad(), 64);
    SetDevice("mediation", GetParam().loadCall, "fail");
    // After a success no retry is pending, so a new load has to be asked for. Its failure starts
    // again at 2 s.
    GetParam().request();
    Frames();
    EXPECT_EQ(SecondsUntilNextLoad(), 2);
    EXPECT_EQ(SecondsUntilNextLoad(), 4);
}

TEST_P(ReloadTest, ReplacesAClosedOrUndisplayableAdAfterTwoSeconds) {
    StartAds();
    // Two display failures in a row show that these, unlike failed loads, do not lengthen the
    // wait.
    for (const char* reply : {"ok", "fail", "fail"}) {
        SetDevice("mediation", GetParam().showCall, reply);
        GetParam().show();
        Frames(3);
        // Wrapping one side in std::string compares the text and not the pointers. Each round
        // counts only its own events, since measuring the wait clears the journal.
        EXPECT_EQ(Events(GetParam().failedEvent).size(), reply == std::string("fail") ? 1U : 0U);
        // The pending request must outlive a change of scene.
        Scene::Load(R"({"objects": []})");
        EXPECT_EQ(SecondsUntilNextLoad(), 2);
    }
}

TEST_P(ReloadTest, IgnoresARequestWhileALoadIsInFlight) {
    // The load is never answered, so it stays in flight and the second request must be swallowed.
    SetDevice("mediation", GetParam().loadCall, "silent");
    StartAds();
    GetParam().request();
    EXPECT_EQ(Calls("mediation", GetParam().loadCall).size(), 1U);
    // Exactly one of the two formats is still loading, since the other's load was answered.
    // Comparing them for inequality fits both rows of the table.
    EXPECT_NE(Ads().IsIadsLoading(), Ads().IsRadsLoading());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ReloadTest,
    testing::Values(AdFormat{"Interstitial", "loadInterstitial", "showInterstitial", "iads_failed",
                             [] { ADService::Instance().RequestInterstitialAD(); },
                             [] { ADService::Instance().ShowInterstitialAD("level"); }},
                    AdFormat{"Rewarded", "loadRewardedAd", "showRewardedAd", "rads_failed",
                             [] { ADService::Instance().RequestRewardedAD(); },
                             [] { ADService::Instance().ShowRewardedAD("shop"); }}),
    [](const auto& format) { return format.param.name; });

TEST_F(AdServiceTest, ADurationSurvivesAChangedDeviceClock) {
    // A start that lies 1500 ms ahead, as after the clock was set back, counts by its distance and
    // not as a negative time. A default DateTime lies so far off that the milliseconds do not fit
    // 32 bits, so the result stops at the largest value.
    EXPECT_EQ(GetActionDuration(Clock::UtcNow() + 1500ms), 1500);
    EXPECT_EQ(GetActionDuration(DateTime()), std::numeric_limits<std::int32_t>::max());
}

} // namespace
} // namespace Kivo::Testing
