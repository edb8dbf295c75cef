/*
 * Tests the on-screen debug panel and the ad status monitor by reading the texts on the screen and
 * tapping them. The fixture copies the extras resources in and joins the visible texts into one
 * string, so a single comparison covers the rows, their order and their values. Further tests
 * cover the Android system property that opens the monitor during the start, including values that
 * do not match and a property that cannot be read.
 */
#include "platform/engine/core/device.h"
#include "platform/engine/data/text.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "tests/sdk/facade/sdk_test.h"
#include "tests/support/finger.h"

namespace Kivo::Testing {
namespace {

class DebugPanelTest : public SdkTest {
protected:
    void OnStarted() override {
        SdkTest::OnStarted();
        CopyResources("sdk/extras/resources");
    }

    // Several rows share a label such as "Copy"; skip passes over that many matches to reach a
    // later one.
    static void Tap(std::string_view text, int skip = 0) { Finger::Tap(Finger::FindText(text, skip)); }

    /// Every text on the screen, in one line.
    static std::string Page() { return Text::Join(Finger::Texts(), "|"); }

    // The property goes into the profile before the start, because the start is what reads it. The
    // value is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
    void StartWithSwitch(std::string_view value) {
        Profile(R"({"android": {"properties": {"kivosdk.quorl.dbg": ")" + std::string(value) + R"("}}})");
        StartSdk();
    }
};

TEST_F(DebugPanelTest, OpensOnlyOnceTheServicesAreReady) {
    KivoDebugger* debugger = &KivoDebugger::Instance();
    EXPECT_FALSE(KivoSDK::ShowDebuggerWithData(debugger));
    // The pointer is passed by reference and cleared on refusal, even though it pointed to the
    // debugger before the call. Once services are ready the same call fills it in.
    EXPECT_EQ(debugger, nullptr);
    EXPECT_FALSE(KivoSDK::ShowAdStatus());
    EXPECT_EQ(Page(), "");

    StartSdk();
    EXPECT_TRUE(KivoSDK::ShowAdStatus());
    EXPECT_THAT(Page(), testing::StartsWith("BADS: <color=#88FF00>loaded"));
    EXPECT_TRUE(KivoSDK::ShowDebuggerWithData(debugger));
    EXPECT_EQ(debugger, &KivoDebugger::Instance());
    EXPECT_THAT(Page(), HasSubstr("|Kivo SDK|"));
}

TEST_F(DebugPanelTest, TheSdksRowsComeBeforeTheGamesAndSecretsAreCutButCopiedWhole) {
    WriteResource("build_info.txt", "1.4.2-187");
    VXMConfig::SetVXM_UID("user-1");
    // The last four characters take two bytes each in UTF-8. The row must read "...äöüß", which
    // shows that the cut counts characters and not bytes.
    VXMConfig::SetFIREBASE_AUTH_TOKEN("secret-access-äöüß");
    VXMConfig::SetFIREBASE_ID("firebase-1");
    VXMConfig::SetADJUST_DEVICE_ID("adjust-1");
    // The part before the slash names the tab and the rest the row, which lands after the SDK's
    // own rows.
    KivoSDK::AddOption("Info/Level", "7");
    KivoDebugger::Show();

    EXPECT_EQ(Page(),
              "Debug panel|Close|Info|Ads|Kivo SDK|1.1.6|Quorl Version|1.0.0|Name|Kivo Sample|"
              "Bundle Id|com.kivo.sample|Version|1.4.2  (187)|Uid|user-1|Copy|Device ID|...e7d0|Copy|"
              "Push Token|NULL|Copy|Auth Token|...äöüß|Copy|Firebase Id|firebase-1|Copy|"
              "Adjust Id|adjust-1|Copy|IDFA|no_support_for_android|Copy|GSADID|NULL|Copy|Debug Mode|false|"
              "Screen size|450 x 800|Level|7");

    int row = 0;
    // These are the first four "Copy" buttons from the top: user id, device id, push token and
    // auth token. The clipboard gets the full value even where the row shows only its end.
    for (const char* copied : {"user-1", DeviceId, "NULL", "secret-access-äöüß"}) {
        Tap("Copy", row++);
        EXPECT_EQ(Device::Clipboard(), copied);
    }
}

TEST_F(DebugPanelTest, AStartedSdkShowsNoSecretAndLeadsToTheMediationsDebugger) {
    StartSdk();
    Play(15s);
    KivoSDK::ShowDebugger();
    for (const std::string& secret : {KivoSDK::DeviceId(), KivoSDK::PushToken(), KivoSDK::AuthToken()}) {
        // The check below takes the last five characters, and with fewer than five the start
        // position would wrap around. Four may be visible, so five are the smallest piece that
        // must not appear.
        ASSERT_GT(secret.size(), 4U);
        EXPECT_THAT(Page(), Not(HasSubstr(secret.substr(secret.size() - 5))));
    }

    Tap("Ads");
    EXPECT_THAT(Page(), testing::EndsWith("|Show Ads Debug Panel|Banner Id|sample-banner|Interstitial Id|"
                                          "sample-interstitial|Rewarded Id|sample-rewarded"));
    Tap("Show Ads Debug Panel");
    EXPECT_THAT(Calls("mediation", "showMediationDebugger"), SizeIs(1));
}

TEST_F(DebugPanelTest, ReportsTheFirstUseAndTheFirstCloseOnly) {
    std::vector<bool> reports;
    KivoSDK::Callbacks::SDK::OnDebuggerDisplayed() +=
        [&reports](bool displayed) { reports.push_back(displayed); };
    StartSdk();
    // Adding a row already counts as the first use, so the report comes before the panel has been
    // shown.
    KivoSDK::AddOption("Game/row");
    EXPECT_THAT(reports, ElementsAre(true));

    // Opening and closing twice adds a single false, which belongs to the first close.
    for (int round = 0; round < 2; ++round) {
        KivoSDK::ShowDebugger();
        Tap("Close");
    }
    EXPECT_THAT(reports, ElementsAre(true, false));
}

TEST_F(DebugPanelTest, TheSwitchOpensTheMonitorForTheExactBundleIdOnly) {
    // The comparison is exact: a difference in case, a general "true" and an empty value all leave
    // the monitor closed.
    for (const std::string_view value : {"com.kivo.sample", "com.kivo.Sample", "true", ""}) {
        Restart();
        StartWithSwitch(value);
        EXPECT_EQ(Page().starts_with("BADS: "), value == "com.kivo.sample") << value;
    }
}

TEST_F(DebugPanelTest, AnUnreadableSwitchCountsAsNotSet) {
    Profile(R"({"android": {"get": "fail"}})");
    // The value would match if it could be read, so only the failing read keeps the monitor
    // closed. The exception is logged once and the start still completes.
    StartWithSwitch("com.kivo.sample");
    EXPECT_TRUE(KivoSDK::IsServiceReady());
    EXPECT_THAT(Lines(LogType::Exception), SizeIs(1));
    EXPECT_EQ(Page(), "");
}

TEST_F(DebugPanelTest, WithoutABundleIdAnUnsetSwitchDoesNotMatch) {
    // The bundle id and the unset property are now both empty and would compare equal, so an empty
    // id has to be ruled out separately.
    WriteResource("kivo_services.json", R"({"app_settings": {"bundle_id": ""}})");
    StartSdk();
    EXPECT_TRUE(Logged("--- App Bundle Id is empty, please set it first. ---", LogType::Error));
    EXPECT_EQ(Page(), "");
}

} // namespace
} // namespace Kivo::Testing
