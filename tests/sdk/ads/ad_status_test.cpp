/*
 * Raises mediation and ad service events by hand and checks what the status monitor makes of them:
 * the text on screen, the lines in the log and the records it keeps. Install starts the recording
 * without drawing anything, ShowMonitor brings up the view, and HideMonitor ends both until the
 * next show. The later tests cover touch, fading, a change of scene and a missing template.
 */
#include "sdk/ads/status/ad_status.h"

#include "desktop/standins/install.h"
#include "platform/engine/scene/scene.h"
#include "platform/services/services.h"
#include "sdk/ads/ads_types.h"
#include "sdk/ads/service/ad_service.h"
#include "sdk/ads/status/ad_status_presenter.h"
#include "tests/support/app_test.h"
#include "tests/support/finger.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const AdInfo Ad{.format = "FORMAT", .networkName = "Net", .revenue = 0.25, .waterfall = {"Fall"}};
// Carries two codes and two messages. The monitor is expected to report the mediated pair, "[204]
// No fill", rather than the outer one.
const AdErrorInfo Error{.code = 1,
                        .message = "outer",
                        .mediatedNetworkErrorCode = 204,
                        .mediatedNetworkErrorMessage = "No fill",
                        .waterfall = {"Dry"}};

/// The mediation is initialised, but the ad service is not started: only the monitor hears the events.
class AdStatusTest : public AppTest {
protected:
    void OnStarted() override {
        InstallStandIns();
        RegisterAdsTypes();
        CopyResources("sdk/ads/resources");
    }

    static IMediation& Mediation() { return Services::Get<IMediation>(); }
    // Throws when no view exists, so call this and Shown only while the monitor is on screen.
    static Ref<AdStatusMonitorView> View() { return Scene::FindComponents<AdStatusMonitorView>().at(0); }
    static std::string Shown() { return View()->Owner()->Find("info")->GetComponent<UIText>()->Text(); }

    // Initialising finishes some frames after the call, hence the wait.
    void InitializeMediation() {
        Mediation().InitializeSdk();
        ASSERT_TRUE(RunUntil([] { return Mediation().IsInitialized(); }));
    }
};

TEST_F(AdStatusTest, ShowsAPlaceholderThenThatAdsAreNotInitialisedThenEveryFormat) {
    AdStatus::Install();
    EXPECT_THAT(Finger::Texts(), IsEmpty());
    AdStatus::ShowMonitor();
    EXPECT_THAT(Finger::Texts(), ElementsAre("ads is on loading..."));

    // Raised before the mediation is ready, so only the notice is shown, yet the event is kept:
    // IADS reads "loading..." once the mediation is up.
    ADService::Instance().OnInterstitialStartLoad.Invoke("unit");
    EXPECT_EQ(Shown(), "<color=#FF0000>AdService not initialized...</color>");

    InitializeMediation();
    Mediation().Banner.Loaded.Invoke("unit", Ad);
    // One event redraws all three formats. RADS has had none and falls back to "not ready".
    EXPECT_EQ(Shown(),
              "BADS: <color=#88FF00>loaded</color>\n\tnetwork: Net\n\twaterfall: Fall\n"
              "IADS: <color=#FFE700>loading...</color>\n\tformat: \n"
              "RADS: <color=#FF0000>not ready</color>\n");
}

TEST_F(AdStatusTest, DescribesTheLatestEventOfAFormat) {
    InitializeMediation();
    AdStatus::ShowMonitor();
    IMediation& max = Mediation();
    // The rows run in order on one open monitor, so each event must displace what an earlier one
    // left for its format. The first has no network name, which is shown as "unknown".
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { max.Banner.RevenuePaid.Invoke("unit", {.revenue = 0.5}); },
         "BADS: <color=#88FF00>display</color>\n\tnetwork: unknown\n\trevenue: 0.5\n"},
        {[&] { max.Banner.Clicked.Invoke("unit", Ad); },
         "BADS: <color=#747474>other</color>\n\tstatus: <color=#FFE700>Clicked</color>\n"},
        {[&] { max.Interstitial.LoadFailed.Invoke("unit", Error); },
         "IADS: <color=#FF0000>loading failed</color>\n\tmessage: [204] No fill\n"},
        {[&] { max.Interstitial.RevenuePaid.Invoke("unit", Ad); },
         "IADS: <color=#88FF00>get revenue</color>\n\trevenue: 0.25\n"},
        {[&] { max.Interstitial.Hidden.Invoke("unit", Ad); },
         "IADS: <color=#747474>other</color>\n\tstatus: <color=#FFE700>Closed</color>\n"},
        {[&] { ADService::Instance().OnRewardedStartLoad.Invoke("unit"); },
         "RADS: <color=#FFE700>loading..."},
        {[&] { max.Rewarded.DisplayFailed.Invoke("unit", Error, Ad); },
         "RADS: <color=#FF0000>display failed</color>\n\tmessage: [204] No fill\n"},
    };
    for (const auto& [raise, block] : cases) {
        raise();
        EXPECT_THAT(Shown(), HasSubstr(block));
    }
}

TEST_F(AdStatusTest, LogsBannerEventsOnlyAndRecordsFromInstallationUntilHidden) {
    clock->SetUtcOffset(2h);
    AdStatus::Install();
    Mediation().Banner.LoadFailed.Invoke("unit", Error);
    // Recorded like the others but not logged, as only banner events go to the log.
    Mediation().Rewarded.Loaded.Invoke("unit", Ad);
    AdStatus::ShowMonitor();
    ADService::Instance().OnBannerStartLoad.Invoke("unit");
    AdStatus::HideMonitor();
    // Falls between hiding and showing again, so no line may appear for it.
    Mediation().Banner.Loaded.Invoke("unit", Ad);
    AdStatus::ShowMonitor();
    Mediation().Banner.RevenuePaid.Invoke("unit", Ad);

    // Three of the four banner events remain. Only the Loading line has its id filled in, although
    // every event was raised with "unit".
    EXPECT_THAT(
        LinesWith("[26-12-20 11:30:05] ", LogType::Log),
        ElementsAre(
            HasSubstr("Banner:LoadFailed\tid:\tname:BADS\tnetworkerror\trevenue:0\twaterfall:Dry\tinfo:[204] "
                      "No fill"),
            HasSubstr("Banner:Loading\tid:unit\t"),
            HasSubstr("Banner:Paid\tid:\tname:FORMAT\tnetworkNet\trevenue:0.25\twaterfall:Fall\tinfo:")));
}

TEST_F(AdStatusTest, KeepsTheLastTwentyRecords) {
    auto& presenter = Slot<AdStatusPresenter>();
    presenter.Init({}, {});
    // Numbers 0 to 20 make 21 records, one more than is kept, so "0" is dropped and "1" becomes
    // the oldest.
    for (int number = 0; number <= 20; ++number) {
        ADService::Instance().OnBannerStartLoad.Invoke(std::to_string(number));
    }
    EXPECT_EQ(presenter.Infos(AdType::Banner).size(), 20U);
    EXPECT_EQ(presenter.Infos(AdType::Banner).front().adUnitId, "1");
}

TEST_F(AdStatusTest, FollowsADragTakesATapAndFadesFiveSecondsAfterTheLastTouch) {
    int taps = 0;
    AdStatus::Install({}, [&taps] { ++taps; });
    AdStatus::ShowMonitor();
    const Ref<SceneObject> box = View()->Owner();
    const Rect before = Finger::RectOf(box);
    EXPECT_EQ(View()->Alpha(), 0.72F);

    Finger::Drag(box, {-100, -300});
    // The box moves by exactly the length of the drag and keeps its size, and the drag must not
    // count as a tap.
    EXPECT_EQ(Finger::RectOf(box), (Rect{before.x - 100, before.y - 300, before.width, before.height}));
    EXPECT_EQ(View()->Alpha(), 1);
    EXPECT_EQ(taps, 0);

    Advance(3s);
    Finger::Tap(box);
    EXPECT_EQ(taps, 1);
    // This is 7.9 s after the drag but only 4.9 s after the tap, so the tap must have restarted
    // the countdown. Another 200 ms takes it past 5 s.
    Advance(4900ms);
    EXPECT_EQ(View()->Alpha(), 1);
    Advance(200ms);
    EXPECT_EQ(View()->Alpha(), 0.72F);
}

TEST_F(AdStatusTest, OutlivesItsOwnViewWhichGoesWithTheScene) {
    AdStatus::Install();
    // Loading a scene destroys the view while the monitor stays installed. The event and the show
    // that follow must cope without it, and no new view is made.
    Scene::Load(R"({"objects": []})");
    Frames();
    Mediation().Rewarded.Loaded.Invoke("unit", Ad);
    AdStatus::ShowMonitor();
    EXPECT_THAT(Scene::FindComponents<AdStatusMonitorView>(), IsEmpty());
}

TEST_F(AdStatusTest, WithoutItsTemplateLogsOneErrorAndDoesNothing) {
    // The view's template lies in this folder, so the monitor has nothing to build itself from.
    std::filesystem::remove_all(options.resourcesFolder / "ui");
    ClearLog();
    AdStatus::ShowMonitor();
    Mediation().Banner.Loaded.Invoke("unit", Ad);
    AdStatus::HideMonitor();

    // Showing, an event and hiding together leave a single line, so the failure is reported once
    // and not at each call.
    EXPECT_THAT(Lines(), ElementsAre(HasSubstr("ui/debugger_adstatus")));
    EXPECT_EQ(Lines(LogType::Error).size(), 1U);
}

} // namespace
} // namespace Kivo::Testing
