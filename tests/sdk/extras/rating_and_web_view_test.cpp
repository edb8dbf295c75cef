#include "desktop/standins/device_profile.h"
#include "desktop/standins/install.h"
#include "desktop/standins/journal.h"
#include "platform/engine/scene/scene.h"
#include "platform/services/display.h"
#include "platform/services/services.h"
#include "sdk/extras/rating/kivo_rating.h"
#include "sdk/extras/webview/kivo_webview.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "tests/support/app_test.h"
#include "tests/support/finger.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class StandInsTest : public AppTest {
protected:
    void OnStarted() override {
        DeviceProfile::Instance().Load(R"({"device": {"model": "M1", "os": "Android 9"}})");
        InstallStandIns();
        Journal::Instance().Keep();
    }

    // Keeps only the call names, in journal order, so that a test can compare a sequence without
    // spelling out the arguments.
    static std::vector<std::string> CallNames(std::string_view service) {
        std::vector<std::string> names;
        for (const JournalEntry& entry : Journal::Instance().Calls(service)) {
            names.push_back(entry.call);
        }
        return names;
    }
};

using RatingTest = StandInsTest;
using WebViewTest = StandInsTest;

TEST_F(RatingTest, OneFlowRunsAtATime) {
    Services::Provide(std::make_shared<IDisplay>());
    KivoRating::SetShowLog(true);
    KivoRating::ShowRating();
    Frames(3);
    // The first flow is still waiting for its "Done" tap here, so this request must add no entry
    // to the journal.
    KivoRating::ShowRating();
    EXPECT_THAT(CallNames("review"), ElementsAre("requestReviewFlow", "launchReviewFlow"));

    Finger::Tap(Finger::FindText("Done"));
    Frames();
    EXPECT_THAT(Lines(), ElementsAre("Google Review flow ends, result: True"));
    KivoRating::ShowRating();
    // No frame has passed since the third request, so only its first step is recorded: two earlier
    // calls plus one make three.
    EXPECT_THAT(CallNames("review"), SizeIs(3));
}

TEST_F(RatingTest, AFailedStepEndsTheFlowAndIsLoggedOnlyOnRequest) {
    // The launch step fails first, while the request before it still succeeds. The reply stays set
    // in the second round, where the request fails and the launch is not reached.
    for (const auto& [step, line] :
         {std::pair{"launchReviewFlow", "LaunchReview Error: ErrorLaunchingFlow"},
          std::pair{"requestReviewFlow", "ReviewInfo Error: ErrorRequestingFlow"}}) {
        DeviceProfile::Instance().Set("review", step, "fail");
        ClearLog();
        for (const bool showLog : {false, true}) {
            KivoRating::SetShowLog(showLog);
            KivoRating::ShowRating();
            Frames(3);
        }
        // Two flows ran but only the one with logging on left its two lines. That the second flow
        // ran at all shows that a failure also ends the one-at-a-time state.
        EXPECT_THAT(Lines(), ElementsAre(line, "Google Review flow ends, result: False"));
    }
}

TEST_F(RatingTest, FeedbackIsAnEscapedMailLinkWithDefaults) {
    WriteResource("KivoSettings.json", R"({"ProductName": "Tom & Jo"})");
    VXMConfig::SetVXM_UID("u7");
    std::vector<std::string> links;
    Device::UrlRequested() += [&links](const std::string& link) { links.push_back(link); };

    // The plus sign, the ampersand and the equals sign must be escaped. Left raw, "x&cc=y" would
    // end the body and add a cc field to the link. The é becomes its two UTF-8 bytes, %C3%A9.
    KivoRating::SetEmailFeedback("a@b.invalid", "1+1 é", "x&cc=y");
    // An empty address stays empty, while an empty subject and body are replaced by defaults built
    // from the product name, the profile's model and system, and the user id.
    KivoRating::SetEmailFeedback("", "", "");
    EXPECT_THAT(links, ElementsAre("mailto:a@b.invalid?subject=1%2B1%20%C3%A9&body=x%26cc%3Dy",
                                   "mailto:?subject=Some%20suggestions%20for%20improving%20Tom%20%26%20Jo"
                                   "&body=Please%20Enter%20your%20message%20here%0A%0A%0A%0A________%0A%0A"
                                   "Please%20Do%20Not%20Modify%20This%0A%0AGame%3A%20Tom%20%26%20Jo%0A%0A"
                                   "Model%3A%20M1%0A%0AOS%3A%20Android%209%0A%0AUserId%3A%20u7%0A%0A"
                                   "Version%3A%201.0.0%0A%0A________"));
}

TEST_F(WebViewTest, APageAppearsInTheSafeAreaOnceItHasFinishedEvenWithAnError) {
    DeviceProfile::Instance().Set("webView", "load", "fail");
    Screen::SetSafeArea({0, 40, 450, 760});
    KivoWebview::OpenPage("https://kivo.invalid/terms");
    EXPECT_THAT(CallNames("webView"),
                ElementsAre("setFrame", "setUserInteractionEnabled", "showNavigationButtons",
                            "setDoneButtonText", "showToolbar", "load"));
    // Right after opening, the last call was "load". The page is shown only once these frames have
    // delivered the end of the load, which here is a failure.
    Frames(2);
    const auto calls = Journal::Instance().Calls("webView");
    EXPECT_EQ(calls.front().arguments.ToJson(),
              ValueMap({{"x", 0.0F}, {"y", 40.0F}, {"width", 450.0F}, {"height", 760.0F}}).ToJson());
    EXPECT_EQ(calls.back().arguments, ValueMap({{"fade", true}, {"edge", 0}, {"seconds", 0.35}}));
}

TEST_F(WebViewTest, WithoutOptionsItAppearsAtOnceAndHasNoToolbar) {
    // With the three options off, the toolbar calls disappear and "show" follows "load" without a
    // frame in between.
    KivoWebview::OpenPage("https://kivo.invalid", false, false, false);
    EXPECT_THAT(CallNames("webView"), ElementsAre("setFrame", "setUserInteractionEnabled", "load", "show"));
}

TEST_F(WebViewTest, EachPageOutlivesTheSceneUntilItsDoneButton) {
    Services::Provide(std::make_shared<IDisplay>());
    KivoWebview::OpenPage("https://kivo.invalid/1");
    KivoWebview::OpenPage("https://kivo.invalid/2");
    Frames(2);
    Scene::Load(R"({"objects": []})");

    // The count is taken before each tap, so it runs 2, then 1. Each tap on " X " closes one page,
    // and after the loop neither the holder object nor a text remains.
    for (const std::size_t open : {2, 1}) {
        EXPECT_THAT(Scene::FindComponents<WebView>(), SizeIs(open));
        Finger::Tap(Finger::FindText(" X "));
    }
    EXPECT_FALSE(Scene::Find("kivo_webview"));
    EXPECT_THAT(Finger::Texts(), IsEmpty());
}

} // namespace
} // namespace Kivo::Testing
