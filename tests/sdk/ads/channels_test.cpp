/*
 * Checks how the Amazon and PubMatic channels and the Moloco test calls turn loads into mediation
 * calls. Amazon bids are requested on a channel object owned by the fixture, and their outcome is
 * read both from the callback and from the extra parameters handed to mediation. The PubMatic and
 * Moloco debug loads are static, so their tests watch the mediation journal, the log and the event
 * subscriptions instead. Replies arrive while frames run, which is why a load is followed by
 * Frames before anything is checked.
 */
#include "sdk/ads/channels/ad_chanel_amazon.h"
#include "sdk/ads/channels/ad_channel_pub_matic.h"
#include "sdk/ads/channels/moloco_test_api.h"
#include "tests/sdk/ads/ads_test.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ChannelsTest : public AdsTest {
protected:
    // Records each outcome as "success firstLoad", so "True False" is a success that was not the
    // first load. The callback captures the fixture, whose results vector must outlive the
    // channel's requests.
    IAsyncRequestChannel::RequestOver NoteResult() {
        return [this](bool success, bool firstLoad) {
            results.push_back(Format("{0} {1}", success, firstLoad));
        };
    }

    AdChanelAmazon amazon;
    Texts results;
};

// The replies fail, ok, ok give three results but two interstitial parameters: an error, then a
// bid. The third load reports success without a new bid, because one was already obtained. The
// rewarded load has its own state and still requests its first bid.
TEST_F(ChannelsTest, AVideoBidIsRequestedUntilTheFirstSuccess) {
    amazon.OnInterstitialRequestOver = NoteResult();
    for (const char* reply : {"fail", "ok", "ok"}) {
        SetDevice("amazon", "loadAd", reply);
        amazon.LoadInterstitialAD();
        Frames();
    }
    amazon.LoadRewardAD();
    Frames();

    EXPECT_THAT(results, ElementsAre("False True", "True True", "True False"));
    EXPECT_THAT(
        Calls("mediation"),
        ElementsAre("setInterstitialLocalExtraParameter(inter, amazon_ad_error, no bid for a-inter)",
                    "setInterstitialLocalExtraParameter(inter, amazon_ad_response, bid for a-inter)",
                    "setRewardedAdLocalExtraParameter(reward, amazon_ad_response, bid for a-reward)"));
    EXPECT_TRUE(Logged("--- Amazon INTER Load Fail: [3] No bid"));
}

TEST_F(ChannelsTest, EveryBannerLoadEndsThePreviousBidAndMakesANewOne) {
    amazon.OnBannerRequestOver = NoteResult();
    // No frame runs before the next load, so this bid is replaced while still pending and its
    // callback stays silent. Four loads therefore give three results, and the first one reported
    // still counts as the first load.
    amazon.LoadBannerAD();
    for (const char* reply : {"ok", "ok", "fail"}) {
        SetDevice("amazon", "loadAd", reply);
        amazon.LoadBannerAD();
        Frames();
    }
    EXPECT_THAT(results, ElementsAre("True True", "True False", "False False"));
    EXPECT_EQ(Calls("mediation").front(),
              "setBannerLocalExtraParameter(banner, amazon_ad_response, bid for a-banner)");
}

TEST_F(ChannelsTest, WithoutTheSettingsAssetLoadsFailAndPubMaticIsSkipped) {
    // The start hook has already written the asset, so it is removed here, before the service
    // starts and needs its ad units.
    std::filesystem::remove(options.resourcesFolder / "KivoSettings.json");
    StartAds();
    EXPECT_TRUE(Logged("[Ads] --- PubMatic with empty store url. skip initialize..."));
    EXPECT_THAT(Calls("openWrap"), IsEmpty());
    EXPECT_EQ(LinesWith("No ad unit id", LogType::Error).size(), 2U);
}

TEST_F(ChannelsTest, AnUnreadableBannerColourCostsOnlyTheColour) {
    StartAds(AdsInitSpec::Build(true, true, true, true, false, "yellow"));
    EXPECT_THAT(Lines(LogType::Error), ElementsAre(testing::HasSubstr("yellow")));
    // The colour falls back to four zeros, while the three Amazon loads and the single OpenWrap
    // call still go out.
    EXPECT_THAT(Calls("mediation", "setBannerBackgroundColor"),
                ElementsAre("setBannerBackgroundColor(banner, 0, 0, 0, 0)"));
    EXPECT_EQ(Calls("amazon", "loadAd").size(), 3U);
    EXPECT_EQ(Calls("openWrap").size(), 1U);
}

TEST_F(ChannelsTest, PubMaticsOptionsReachItsThreeUnits) {
    // The duration reaches each unit as a plain number of seconds, 7.
    AdChannelPubMatic::SetNetworkTimeout(7s);
    EXPECT_THAT(Calls("mediation"),
                ElementsAre("setBannerLocalExtraParameter(pm-banner, network_timeout, 7)",
                            "setInterstitialLocalExtraParameter(pm-inter, network_timeout, 7)",
                            "setRewardedAdLocalExtraParameter(pm-reward, network_timeout, 7)"));
    AdChannelPubMatic::SetTestMode(true);
    // Looks at the last of the three calls, the one for the rewarded unit, to see that the flag is
    // passed as True.
    EXPECT_EQ(Calls("mediation").back(),
              "setRewardedAdLocalExtraParameter(pm-reward, enable_test_mode, True)");
}

// Each case lists the complete mediation traffic expected from one debug load: options first where
// there are any, then the load, then the show once the ad has loaded.
TEST_F(ChannelsTest, ADebugLoadShowsItsOwnUnitAndRunsOneAtATime) {
    const struct {
        void (*load)();
        Texts calls;
    } cases[] = {
        {&AdChannelPubMatic::RequestDebugBanner,
         {"setBannerLocalExtraParameter(pm-banner, enable_debug_mode, True)",
          "createBanner(pm-banner, bottom)", "showBanner(pm-banner)"}},
        {&AdChannelPubMatic::LoadDebugIV,
         {"setInterstitialLocalExtraParameter(pm-inter, enable_debug_mode, True)",
          "loadInterstitial(pm-inter)", "showInterstitial(pm-inter, pm_test_iv, )"}},
        {&AdChannelPubMatic::RequestDebugRV,
         {"setRewardedAdLocalExtraParameter(pm-reward, enable_debug_mode, True)", "loadRewardedAd(pm-reward)",
          "showRewardedAd(pm-reward, pm_test_rv, )"}},
        {[] { MolocoTestAPI::LoadDebugBanner("m"); }, {"createBanner(m, bottom)", "showBanner(m)"}},
        {[] { MolocoTestAPI::LoadDebugIV("m"); },
         {"loadInterstitial(m)", "showInterstitial(m, pm_test_iv, )"}},
        {[] { MolocoTestAPI::LoadDebugRV("m"); }, {"loadRewardedAd(m)", "showRewardedAd(m, pm_test_rv, )"}},
    };
    for (const auto& [load, calls] : cases) {
        ClearJournal();
        load();
        // The second call comes while the first is still pending and must add nothing, or the
        // journal would hold the sequence twice.
        load();
        // Events for a different unit must neither show the ad nor end the pending load, since the
        // mediation events are shared by all units.
        Mediation().Banner.LoadFailed.Invoke("another unit", {});
        Mediation().Rewarded.Loaded.Invoke("another unit", {});
        Frames(3);
        EXPECT_EQ(Calls("mediation"), calls);
    }
    // A finished load must take its handlers off the shared events. Handlers left behind would run
    // again on the next load and show its ad more than once.
    EXPECT_TRUE(Mediation().Banner.Loaded.Empty() && Mediation().Rewarded.LoadFailed.Empty());
}

// A failure has to release the one-at-a-time guard. If it stayed set, the second load would be
// ignored and the success line would not appear.
TEST_F(ChannelsTest, AFailedDebugLoadCanBeTriedAgain) {
    for (const char* reply : {"fail", "ok"}) {
        SetDevice("mediation", "loadInterstitial", reply);
        AdChannelPubMatic::LoadDebugIV();
        Frames();
    }
    EXPECT_THAT(LinesWith("[PM]"),
                ElementsAre(testing::StartsWith("[PM] Load IV fail => Waterfall:[Waterfall"),
                            "[PM] Load IV success => Revenue: 0.004"));
}

} // namespace
} // namespace Kivo::Testing
