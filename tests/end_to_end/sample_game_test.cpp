// The sample as it ships: the launcher updates the package and loads the gameplay, which starts the SDK.

#include "launcher/launcher.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/data/text.h"
#include "platform/engine/scene/scene.h"
#include "platform/services/display.h"
#include "platform/services/services.h"
#include "sdk/foundation/utilities/reflection.h"
#include "tests/sdk/facade/sdk_test.h"
#include "tests/support/finger.h"
#include "tools/devserver/file_server.h"
#include "tools/pack/publish.h"

namespace Kivo::Testing {
namespace {

using testing::IsSupersetOf;
using testing::StartsWith;

// Without overwrite_existing, copying onto a file that is already in the target folder would
// throw.
constexpr auto Recursive =
    std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;

class SampleGameTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        std::filesystem::copy(BuildPath("sample/resources"), options.resourcesFolder, Recursive);
        std::filesystem::copy(BuildPath("sample/content"), folder / "content", Recursive);

        // Both versions are signed with this one key, so the update passes the same signature
        // check as the built-in package.
        const SigningKey key = SigningKey::Generate();
        Pack::Options pack{.version = "1",
                           .contentFolder = folder / "content",
                           .outputFolder = folder / "server",
                           .resourcesFolder = options.resourcesFolder};
        Pack::Publish(pack, key);
        // The text changes only after version 1 is published, so "Updated" can reach the log only
        // by way of version 2. Boot relies on this.
        Files::Write(folder / "content/motd.txt", "Updated");
        pack.version = "2";
        // With no resources folder, the second call leaves version 1 as the built-in one and puts
        // version 2 on the server alone.
        pack.resourcesFolder.clear();
        Pack::Publish(pack, key);

        // The server has to run before the configuration is written, because its address is not
        // known earlier. The replacement looks for the exact default address in the sample's
        // configuration; if that address changes there, it has to change here as well.
        _files.emplace(pack.outputFolder);
        const std::string config = *Files::Read(options.resourcesFolder / "HotUpdateConfig.json");
        WriteResource("HotUpdateConfig.json",
                      Text::ReplaceAll(config, "http://127.0.0.1:8080", _files->Url()));
    }

    /// Runs the launcher, and the game until nothing more happens without time passing.
    void Boot() {
        // Clearing first means that every check after a boot sees only lines of that boot, also in
        // tests that boot twice.
        ClearLog();
        Preferences::Instance().SetInt("HotUpdate", 1);
        RegisterLauncherTypes();
        LoadBootScene();
        // A fatal failure in this helper leaves only the helper; the test that called it goes on
        // to its next line.
        ASSERT_TRUE(RunUntil(KivoSDK::IsInitialSuccess));
        Play();
        EXPECT_TRUE(Logged("sample ready: Kivo Sample / Updated"));
    }

    // Without a display the sample plays by itself, and 17 seconds cover its whole run. The check
    // for exceptions reaches back to the start of Boot, where the log was cleared.
    void PlayToTheEnd() {
        Play(17s);
        EXPECT_TRUE(Logged("sample done"));
        EXPECT_THAT(Lines(LogType::Exception), IsEmpty());
    }

    /// The start-up lines so far, each without its tag and cut to its first line.
    std::vector<std::string> StartUpLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : Lines()) {
            // The three prefixes pick the numbered steps, the banner, and lines whose own text
            // begins with a blank, such as the call to StartConsentFlow.
            if (line.starts_with("[Kivo] #") || line.starts_with("[Kivo] ---- ") ||
                line.starts_with("[Kivo]  ")) {
                // std::size counts the literal's closing null, so it gives 7: the six characters
                // of the tag and the blank after it. "[Kivo] #1.1 x" becomes "#1.1 x", and a line
                // with two blanks after the tag keeps one.
                lines.push_back(Text::Split(line, '\n').front().substr(std::size("[Kivo]")));
            }
        }
        return lines;
    }

private:
    // It is optional because the server can start only in SetUp, once the packages exist. As a
    // member of the derived class it is destroyed before the inherited folder that it serves.
    std::optional<FileServer> _files;
};

TEST_F(SampleGameTest, StartUpTakesItsStepsInOrder) {
    Boot();
    std::vector<std::string> lines = StartUpLines();
    // This has to be fatal, since the sort below steps back two places from the end.
    ASSERT_THAT(lines, SizeIs(16));
    // The last two come whenever their answers do.
    std::sort(lines.end() - 2, lines.end());
    // The order is that of the log and not of the numbers: #4.6 comes before #4.5. In the sorted
    // tail "#6 " precedes "#6.0", because a blank sorts before a dot.
    EXPECT_THAT(lines, testing::ElementsAreArray({
                           "---- Kivo SDK [1.1.6] ----",
                           "#1.1 ---- Init Analytics ----",
                           "#1.2 --- InitFirebase ---",
                           "#1.3 --- InitFacebook ---",
                           "#3 --- On FirebaseDeps: True ---",
                           "#3.5 --- Call InitRemoteConfig ---",
                           "#4 --- Apply remote services config ---",
                           "#4.1 --- Start apply services ---",
                           "#4.2 --- Start KivoSettings ---",
                           "#4.4 --- Start Keywords ---",
                           "#4.6 --- Start Consent Flow ---",
                           "#4.5 ---  StartConsentFlow ---",
                           " --- Call:StartConsentFlow ---",
                           "#5.1 --- Android StartAndroidDebug Cmd lines---",
                           "#6 --- Remote fetch complete: True ---",
                           "#6.0 --- SDK is ready, report Info ---",
                       }));
}

TEST_F(SampleGameTest, AFirstStartLogsInAndASecondContinues) {
    // Each run watches one rewarded ad, so 5 coins per ad make 5 after the first run and 10 after
    // the second.
    constexpr const char* RemoteValues = R"({"remoteConfig": {"values": {"coins_per_ad": 5}}})";
    Profile(RemoteValues);
    Boot();
    PlayToTheEnd();
    EXPECT_THAT(Lines(LogType::Error), IsEmpty());
    EXPECT_TRUE(Logged("Best level: 1   Coins: 5"));
    EXPECT_TRUE(KivoSDK::IsNewUser());
    EXPECT_EQ(KivoSDK::AdjustId(), "stand-in-adjust-id");
    for (const char* sink : {"kivoAnalytics", "firebaseAnalytics", "facebook"}) {
        EXPECT_THAT(EventNames(sink),
                    IsSupersetOf({"level_start", "level_end", "bads_imp", "iads_imp", "rads_rewarded"}))
            << sink;
    }
    EXPECT_THAT(EventNames("adjust"), IsSupersetOf({"lvstrt", "lvlend", "reward"}));
    // The id is copied before the restart, to show that the second run goes on with the same user.
    const std::string uid = KivoSDK::UID();

    Restart();
    // The second run needs the same remote value again, or its ad would not bring the total to 10.
    Profile(RemoteValues);
    Boot();
    PlayToTheEnd();
    EXPECT_THAT(Lines(LogType::Error), IsEmpty());
    EXPECT_TRUE(Logged("Best level: 2   Coins: 10"));
    EXPECT_FALSE(KivoSDK::IsNewUser());
    EXPECT_EQ(KivoSDK::UID(), uid);
    EXPECT_TRUE(KivoSDK::FirebaseUser());
    EXPECT_THAT(Exchanges(ServerConst::API_AUTH_SECRET), SizeIs(1));
    // The event's name carries the level, so the 2 shows that the second run went on from the
    // saved progress.
    EXPECT_THAT(EventNames("kivoAnalytics"), Contains("level_end_success_2"));
    StopAndExpectNoSecretLogged();
}

TEST_F(SampleGameTest, AfterAFailedDependencyCheckAdsRunButNobodyLogsIn) {
    Profile(R"({"firebase": {"available": false}})");
    Boot();
    PlayToTheEnd();
    EXPECT_THAT(StartUpLines(), Contains("#3 --- On FirebaseDeps: False ---"));
    // The ready report of #6.0 is left out although IsServiceReady holds below, so neither can
    // stand in for the other.
    EXPECT_THAT(StartUpLines(), Not(Contains(StartsWith("#6.0"))));
    EXPECT_FALSE(KivoSDK::IsFirebaseReady());
    EXPECT_TRUE(KivoSDK::IsServiceReady());
    // No remote value arrives here, so the ad pays the default of 1 coin.
    EXPECT_TRUE(Logged("Best level: 1   Coins: 1"));
    EXPECT_THAT(Exchanges(ServerConst::API_AUTH_SECRET), IsEmpty());
    EXPECT_THAT(EventNames("kivoAnalytics"), IsEmpty());
    EXPECT_THAT(EventNames("adjust"), IsEmpty());
}

TEST_F(SampleGameTest, WithASilentDependencyCheckTheGamePlaysAndCanStartAdsItself) {
    // "silent" means that no answer comes at all, unlike the failure in the test above. Start-up
    // therefore stops before step #3, which would report the answer.
    Profile(R"({"firebase": {"checkDependencies": "silent"}})");
    Boot();
    PlayToTheEnd();
    EXPECT_EQ(StartUpLines().back(), "#1.3 --- InitFacebook ---");
    EXPECT_FALSE(KivoSDK::IsServiceReady());
    EXPECT_EQ(KivoSDK::BLevel(), 1);
    EXPECT_THAT(LinesWith("sample skips"), SizeIs(3));

    // The game may start ads by itself although the services never became ready.
    KivoSDK::StartAds();
    EXPECT_TRUE(RunUntil(KivoSDK::IsRewardAdReady));
}

TEST_F(SampleGameTest, EventsWaitForABackEndThatComesUpLate) {
    StopBackend();
    Boot();
    PlayToTheEnd();
    // Without a back end there is no login and so no user id. Events for kivoAnalytics are held
    // back until there is one, while firebaseAnalytics gets them at once.
    EXPECT_EQ(KivoSDK::UID(), "");
    EXPECT_THAT(EventNames("firebaseAnalytics"), Contains("level_end"));
    EXPECT_THAT(EventNames("kivoAnalytics"), IsEmpty());

    StartBackend();
    // Six seconds are enough for the SDK to try the login again and send what it held.
    Play(6s);
    EXPECT_THAT(Arguments("kivoAnalytics", "setUid", "id"), Contains(KivoSDK::UID()));
    // Exactly one: the waiting event is neither lost nor sent again after the late login.
    EXPECT_THAT(EventNames("kivoAnalytics"), Contains("level_end").Times(1));
    EXPECT_TRUE(KivoSDK::FirebaseUser());
}

TEST_F(SampleGameTest, AnAnswerToConsentStartsAdsAtOnceAndOnlyOnce) {
    std::vector<std::int32_t> results;
    // The handler is added before Boot because the consent answer arrives during Boot, as the
    // check right after it shows.
    KivoSDK::Callbacks::ConsentFlow::OnConsentResult() +=
        [&results](std::int32_t code) { results.push_back(code); };
    Boot();
    EXPECT_TRUE(KivoSDK::IsAdsReady());
    EXPECT_TRUE(KivoSDK::IsNotificationPermissionGranted());
    PlayToTheEnd();
    EXPECT_THAT(results, ElementsAre(3));
    EXPECT_THAT(LinesWith("[Kivo] StartAdService"), SizeIs(1));
}

TEST_F(SampleGameTest, WithoutAnAnswerAdsWaitTenSecondsForComplianceAndOtherwiseOne) {
    // The order of the waits matters. The first round runs with compliance on, and the file
    // written at its end turns it off for the second. Ads are still off at 9.9 and on by 10.4
    // seconds in the first round, and at 0.9 and 1.4 in the second.
    for (const Seconds wait : {10s, 1s}) {
        Profile(R"({"consent": {"requestGDPR": "silent"}})");
        Boot();
        Advance(wait - 0.1s);
        EXPECT_FALSE(Logged("StartAdService"));
        Advance(0.5s);
        EXPECT_TRUE(KivoSDK::IsAdsReady());
        // Ads that start because the wait ran out do not bring the notification request with them.
        EXPECT_THAT(Calls("notifications", "requestPermission"), IsEmpty());

        WriteResource("kivo_services.json", R"({"parameters": {"ads_compliance": false}})");
        Restart();
    }
}

TEST_F(SampleGameTest, ProgressAndTheAdsOffFlagSurviveAPauseAndAKill) {
    Boot();
    // All within the same instant as the login's save, so only the pause can bring them to the disk.
    KivoSDK::LogLevelEnd(7);
    KivoSDK::LogLevelEnd(8);
    KivoSDK::SetBuyNoAds();
    // The pause is what saves. The kill after it gives the app no orderly end in which to save,
    // unlike Restart.
    App::Current().SetPaused(true);
    KillAndRestart();

    Boot();
    // 8 is the level that ended last, and 2 counts the levels ended before the kill.
    EXPECT_EQ(KivoSDK::BLevel(), 8);
    EXPECT_EQ(KivoSDK::BPlay(), 2);
    // Buying off the ads drops the banner and the interstitial, but rewarded ads still load
    // because the player asks for them.
    EXPECT_EQ(LoadedFormats(), "rewarded");
    EXPECT_THAT(Preferences::Instance().GetString("com.kivo.sdk.model.save"), HasSubstr(R"("no_ads":true)"));
}

TEST_F(SampleGameTest, ReflectionFindsTheTypesOfTheLoadedGameplay) {
    // No script assembly exists until the launcher has loaded the gameplay, so this has to come
    // before Boot.
    EXPECT_EQ(AssemblyUtil::DefaultScriptAssembly(), nullptr);
    Boot();
    const TypeInfo* game = AssemblyUtil::GetDefaultAssemblyType("SampleGame");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->assembly, ReflectionExtension::GetAssemblyScript());
    // The type lives in the loaded library and cannot be named here at compile time, so the check
    // goes through its type information.
    const auto isTheGame = [game](const Ref<Component>& component) { return game->isInstance(*component); };
    EXPECT_EQ(std::ranges::count_if(Scene::FindComponents<Component>(), isTheGame), 1);
}

TEST_F(SampleGameTest, WithADisplayTheGameWaitsForItsPlayer) {
    // A display's mere presence makes the sample wait for taps, so it has to be provided before
    // Boot.
    Services::Provide(std::make_shared<IDisplay>());
    Profile(R"({"consent": {"purposes": ""}})");
    Boot();
    Advance(15s);
    EXPECT_FALSE(Logged("sample done"));

    Finger::Tap(Finger::FindText("Play a level"));
    Finger::Tap(Finger::FindText("Debug panel"));
    // The taps need frames to take effect before the texts on the screen are read. One level was
    // played and no ad watched, hence level 1 with 0 coins.
    Frames();
    EXPECT_THAT(Finger::Texts(), IsSupersetOf({"Best level: 1   Coins: 0", "Kivo SDK"}));
}

} // namespace
} // namespace Kivo::Testing
