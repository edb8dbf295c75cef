/*
 * Covers the ads and push notification side of the KivoSDK facade: which ad formats a start loads,
 * what happens to requests that come too early, which callbacks the game hears, and how a refused
 * push setting is retried. Tests set replies in a device profile or force a backend answer, start
 * the SDK, move simulated time on, and compare journal calls, log output and server exchanges.
 * Tests with a table of cases restart the app for each row, and anything the start should see has
 * to be set up between the restart and the start.
 */
#include "tests/sdk/facade/sdk_test.h"

namespace Kivo::Testing {
namespace {

using AdsTest = SdkTest;

// Each row pairs the init options with a start call and the formats that should have loaded two
// seconds later. A row with an empty start relies on Init alone. With custom consent switched on,
// neither Init nor a plain StartAds loads anything; only StartAdsWithCustomConsent with consent
// given does.
TEST_F(AdsTest, EachWayToStartLoadsItsFormats) {
    constexpr const char* All = "banner interstitial rewarded";
    const auto custom = [] { return Options().SetUseCustomConsent(true); };
    const struct {
        KivoSDKInitConfigBuilder options;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*start)();
        const char* formats;
    } cases[] = {
        {Options(), [] {}, All},
        {Options(), [] { KivoSDK::StartAds(); }, All},
        {Options(), [] { KivoSDK::StartAds(false); }, All},
        {Options(), [] { KivoSDK::StartAds(true); }, "rewarded"},
        {Options(), [] { KivoSDK::StartAds(AdsInitSpec::Build(true, false, false)); }, "banner "},
        {Options().SetAutoLoadWhenAdsReady(false), [] {}, ""},
        {custom(), [] { KivoSDK::StartAds(); }, ""},
        {custom(), [] { KivoSDK::StartAdsWithCustomConsent(false); }, ""},
        {custom(), [] { KivoSDK::StartAdsWithCustomConsent(); }, All},
        {custom(), [] { KivoSDK::StartAdsWithCustomConsent(true, "mine", false); }, All},
        {custom(), [] { KivoSDK::StartAdsWithCustomConsent(true, "mine", true); }, "rewarded"},
        // Last, because its flag is saved.
        {Options().SetIsBuyNoAds(true), [] {}, "rewarded"},
    };
    for (const auto& each : cases) {
        // The pointer difference is the row's index, which names the failing case in the output.
        SCOPED_TRACE(&each - cases);
        Restart();
        KivoSDK::Init(each.options.Build());
        each.start();
        Advance(2s);
        EXPECT_EQ(LoadedFormats(), each.formats);
        // The SDK must ask for consent itself exactly when the game has not taken that over, so
        // the list of requests is empty only for the custom rows.
        EXPECT_EQ(Calls("consent", "requestGDPR").empty(), each.options.Build()->UseCustomConsent);
    }
    EXPECT_EQ(UserProperty("is_iap_user"), "true");
}

TEST_F(AdsTest, NothingStartsBeforeInit) {
    KivoSDK::StartAds();
    KivoSDK::StartAds(true);
    KivoSDK::StartAdsWithCustomConsent();
    // Time passes so that a start that was merely postponed would show up in the journal too.
    Advance(11s);
    EXPECT_THAT(LinesWith("Call <KivoSDK.Init> first.", LogType::Error), SizeIs(3));
    EXPECT_THAT(Journal::Instance().Calls(), IsEmpty());
}

// A banner request made before ads are ready is remembered, and a later one replaces it: show
// followed by hide leads to one hide and no show. Without a spec, or with one that lacks the
// banner, nothing is repeated.
TEST_F(AdsTest, TheLastEarlyBannerRequestIsRepeatedOnlyForASpecWithTheBanner) {
    const struct {
        std::optional<AdsInitSpec> spec;
        bool hideAgain;
        std::size_t shows;
        std::size_t hides;
    } cases[] = {
        {AdsInitSpec::BuildDefault(), false, 1, 0},
        {AdsInitSpec::BuildDefault(), true, 0, 1},
        {AdsInitSpec::BuildWithNoAds(), false, 0, 0},
        {std::nullopt, false, 0, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        Restart();
        KivoSDK::Init();
        KivoSDK::StartAds(each.spec);
        KivoSDK::ShowBanner("menu");
        if (each.hideAgain) {
            KivoSDK::HideBanner();
        }
        // The show and hide calls above must come before this point, since they test what is kept
        // until ads become ready.
        ASSERT_TRUE(RunUntil(KivoSDK::IsAdsReady));
        EXPECT_THAT(Calls("mediation", "showBanner"), SizeIs(each.shows));
        EXPECT_THAT(Calls("mediation", "hideBanner"), SizeIs(each.hides));
    }
    EXPECT_TRUE(
        Logged("[Kivo] [SDK] Ads is not ready. Call <KivoSDk.StartAdService> first.", LogType::Warning));
}

TEST_F(AdsTest, ShowingWhatIsNotLoadedLoadsItAndTheGameHearsEveryStep) {
    std::vector<std::string> heard;
    const auto hear = [&heard](const char* what) {
        // The generic parameter pack lets one helper subscribe to callbacks with different
        // arguments, which it ignores.
        return [&heard, what](const auto&...) { heard.push_back(what); };
    };
    using Ads = KivoSDK::Callbacks::Ads;
    Ads::OnAdsInitComplete() += hear("ready");
    Ads::OnInterstitialADStartLoad() += hear("interstitial loads");
    Ads::OnInterstitialADLoaded() += hear("interstitial loaded");
    Ads::OnInterstitialADClosed() += hear("interstitial closed");
    Ads::OnRewardedADStartLoad() += hear("rewarded loads");
    Ads::OnRewardedADLoaded() += hear("rewarded loaded");
    Ads::OnRewardedADClosed() += hear("rewarded closed");
    StartSdk(Options().SetAutoLoadWhenAdsReady(false));

    // Automatic loading is off, so the first round finds nothing to show, logs an error and starts
    // a load. The frames in between finish that load, and the second round shows the ad.
    for (int attempt = 0; attempt < 2; ++attempt) {
        KivoSDK::ShowInterstitialAd("level", hear("dismissed"));
        Frames(10);
        KivoSDK::ShowRewardAd("shop", hear("reward"), hear("failure"));
        Frames(10);
    }
    // The order is left open, but each entry must occur exactly once. "failure" is missing on
    // purpose: asking for an ad that is not loaded does not call the failure callback.
    EXPECT_THAT(heard, testing::UnorderedElementsAre("ready", "interstitial loads", "interstitial loaded",
                                                     "rewarded loads", "rewarded loaded", "dismissed",
                                                     "interstitial closed", "reward", "rewarded closed"));
    EXPECT_THAT(LinesWith("is not ready", LogType::Error),
                ElementsAre("[Kivo] Interstitial is not ready. Call <KivoSDk.ShowInterstitialAd> again.",
                            "[Kivo] RewardAd is not ready. Call <KivoSDk.LoadRewardAd> again."));
}

// A full view gives the reward and then the close, a cancelled one only the close. An ad that
// cannot be displayed reports its reason and no close.
TEST_F(AdsTest, ARewardedAdClosedBeforeItsRewardIsHeardOnlyAsAClose) {
    const struct {
        const char* reply;
        std::vector<std::string> heard;
    } cases[] = {
        {"ok", {"reward", "closed"}},
        {"cancel", {"closed"}},
        {"fail", {"failed OnRewardedAdFailedToDisplayEvent"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.reply);
        Restart();
        // The doubled braces are literal JSON braces for Format, and only {0} is replaced.
        Profile(Format(R"({{"mediation": {{"showRewardedAd": "{0}"}}}})", each.reply));
        std::vector<std::string> heard;
        KivoSDK::Callbacks::Ads::OnRewardedADClosed() += [&heard] { heard.emplace_back("closed"); };
        StartSdk();
        ASSERT_TRUE(RunUntil(KivoSDK::IsRewardAdReady));
        KivoSDK::ShowRewardAd(
            "shop", [&heard] { heard.emplace_back("reward"); },
            [&heard](const std::string& reason) { heard.push_back("failed " + reason); });
        Frames(3);
        EXPECT_EQ(heard, each.heard);
    }
}

TEST_F(AdsTest, AShowWhileAnAdIsOnScreenIsRefusedAndTheFirstKeepsItsReward) {
    // Keeps the first ad on screen for three seconds, long enough for the calls below to arrive
    // while it is showing.
    Profile(R"({"mediation": {"watchSeconds": 3}})");
    std::vector<std::string> heard;
    const auto hear = [&heard](const char* what) { return [&heard, what] { heard.emplace_back(what); }; };
    StartSdk();
    ASSERT_TRUE(RunUntil(KivoSDK::IsRewardAdReady));
    KivoSDK::ShowRewardAd("shop", hear("first reward"));
    Frames();
    // Loads the next rewarded ad behind the one on screen. With both formats ready, the refusals
    // below can only come from the ad that is showing.
    KivoSDK::LoadRewardAd();
    Frames(2);
    ASSERT_TRUE(KivoSDK::IsRewardAdReady() && KivoSDK::IsInterstitialAdReady());
    KivoSDK::ShowRewardAd("again", hear("second reward"));
    KivoSDK::ShowInterstitialAd("over", hear("dismissed"));
    // Four seconds outlast the three-second ad, so its reward arrives. The refused calls must
    // leave no callback behind, neither a second reward nor a dismissal.
    Advance(4s);

    EXPECT_THAT(heard, ElementsAre("first reward"));
    EXPECT_THAT(Calls("mediation", "showRewardedAd"), SizeIs(1));
    EXPECT_THAT(Calls("mediation", "showInterstitial"), IsEmpty());
    EXPECT_THAT(
        LinesWith("while an ad is on screen", LogType::Error),
        ElementsAre("[Kivo] RewardAd is not shown while an ad is on screen. Call <KivoSDk.ShowRewardAd> "
                    "again once it has closed.",
                    "[Kivo] Interstitial is not shown while an ad is on screen. Call "
                    "<KivoSDk.ShowInterstitialAd> again once it has closed."));
}

TEST_F(AdsTest, APauseHoldsTheBannersRefresh) {
    StartSdk();
    KivoSDK::ShowBanner();
    // Drops the calls made during the start, so that the count below covers only what the pause
    // causes.
    Journal::Instance().Clear();
    App::Current().SetPaused(true);
    EXPECT_THAT(Calls("mediation", "stopBannerAutoRefresh"), SizeIs(1));
}

class PushTest : public SdkTest {
protected:
    /// Logs in without the automatic upload, so that every upload is the test's.
    void SetUp() override {
        SdkTest::SetUp();
        StartSdk(Options().SetAutoNotificationPermission(false));
    }

    // Play gives the upload time to be sent and answered, so a refusal has already been counted
    // when this returns.
    void SetEnabled(bool enabled) {
        KivoSDK::SetPushNotificationEnabled(enabled);
        Play();
    }

    void RefuseUploads() { ForceAnswer(ServerConst::API_DEVICE_UPLOAD, BackendAnswer{503, ""}); }
    // An empty optional removes the forced answer, so the backend replies normally again.
    void AcceptUploads() { ForceAnswer(ServerConst::API_DEVICE_UPLOAD, std::nullopt); }

    std::vector<std::string> Uploads() const {
        std::vector<std::string> bodies;
        for (const Exchange& exchange : Exchanges(ServerConst::API_DEVICE_UPLOAD)) {
            bodies.push_back(exchange.request.body);
        }
        return bodies;
    }

    // Brackets the retry from both sides. For a wait of 4 s there must be no new upload after 3.9
    // s and exactly one after another 0.2 s. It counts from the latest attempt, so successive
    // calls follow one chain of retries.
    void ExpectRetryAfter(Seconds wait) {
        const std::size_t before = Uploads().size();
        clock->Advance(wait - 0.1s);
        Play();
        EXPECT_THAT(Uploads(), SizeIs(before));
        Play(0.2s);
        EXPECT_THAT(Uploads(), SizeIs(before + 1)) << wait.count();
    }
};

TEST_F(PushTest, TheWaitDoublesUntilASuccess) {
    RefuseUploads();
    SetEnabled(false);
    ExpectRetryAfter(1s);
    ExpectRetryAfter(2s);
    AcceptUploads();
    // The retry after 4 s is the first to be accepted. It ends the doubling, which is why the
    // refusal further down starts again at 1 s.
    ExpectRetryAfter(4s);
    EXPECT_TRUE(Logged("[SDK] --- Set Push Enabled: False success"));

    RefuseUploads();
    SetEnabled(true);
    ExpectRetryAfter(1s);
}

TEST_F(PushTest, ARetryNeverOverwritesANewerChoice) {
    RefuseUploads();
    SetEnabled(true);
    AcceptUploads();
    SetEnabled(false);
    // Ten seconds are well past the first retry at 1 s. Had the newer choice not cancelled it, a
    // third upload would switch notifications back on.
    Play(10s);
    EXPECT_THAT(Uploads(), ElementsAre(HasSubstr(R"("pushNotificationEnable":true)"),
                                       HasSubstr(R"("pushNotificationEnable":false)")));
}

TEST_F(PushTest, TheWaitNeverWrapsAround) {
    RefuseUploads();
    // The wait after refusal n is 2^(n-1) seconds, so refusal 31 reaches 2^30. Unlimited doubling
    // would make it 2^33 by refusal 34, too large for 32 bits, so the wait has to stop growing at
    // 2^30.
    for (std::size_t calls = 1; calls <= 34; ++calls) {
        SetEnabled(true);
    }
    // Exactly one upload follows although 34 were refused, so each new call also replaces the
    // retry that was pending.
    ExpectRetryAfter(Seconds(1 << 30));
}

// Until the game asks, there is no permission request, no push token, and the user property reads
// "denied". Granting the permission changes all three.
TEST_F(PushTest, WithoutTheAutomaticRequestTheGameAsksItself) {
    EXPECT_TRUE(Logged("AutoNotificationPermission is OFF", LogType::Warning));
    EXPECT_THAT(Calls("notifications", "requestPermission"), IsEmpty());
    EXPECT_EQ(KivoSDK::PushToken(), "");
    EXPECT_EQ(UserProperty("noti_perm"), "denied");

    std::string answer;
    KivoSDK::RequestNotificationPermission([&answer](const std::string& status) { answer = status; });
    Play();
    EXPECT_EQ(answer, "granted");
    EXPECT_EQ(UserProperty("noti_perm"), "granted");
    EXPECT_EQ(KivoSDK::PushToken(), "stand-in-push-token");
}

TEST_F(AdsTest, AfterConsentAGrantedPermissionIsOnlyReported) {
    Profile(R"({"notifications": {"permission": "Allowed"}})");
    StartSdk();
    // Four dashes mark the permission messages, while the upload message checked above has three,
    // so the filter keeps them apart.
    EXPECT_THAT(LinesWith("[SDK] ---- "), ElementsAre("[SDK] ---- Check Noti Permission: True",
                                                      "[SDK] ---- Set Notification Permission: granted"));
}

} // namespace
} // namespace Kivo::Testing
