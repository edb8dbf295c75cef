#include "sdk/facade/kivo_sdk.h"

#if defined(CURLINC_CURL_H) || defined(SQLITE_VERSION) || defined(OPENSSL_VERSION_MAJOR) || defined(SDL_h_)
#error "A game must be able to include kivo_sdk.h without the headers of the engine's libraries"
#endif

#include "platform/engine/core/device.h"
#include "platform/engine/scene/scene.h"
#include "platform/services/notification_center.h"
#include "platform/services/services.h"
#include "sdk/analytics/analytics.h"
#include "sdk/facade/facade_log.h"
#include "sdk/foundation/settings/kivo_settings.h"
#include "tests/sdk/facade/sdk_test.h"

namespace Kivo::Testing {
namespace {

using StartUpTest = SdkTest;

TEST_F(StartUpTest, InitLogsItsOptionsAndCompletesBeforeAnyServiceHasAnswered) {
    // The config is built before the last three settings are made, yet the log below shows the key
    // and the debug mode, so a built config still sees later changes to its builder. Passing
    // std::nullopt leaves the default remote data in place, which is why the count stays 1.
    auto builder = Options().SetDefaultRemoteData(ValueMap{{"a", 1}});
    const auto config = builder.Build();
    builder.SetCustomServiceKey("key").SetDebugMode(true).SetDefaultRemoteData(std::nullopt);

    std::vector<bool> seen;
    // The callback runs inside Init, because seen is checked without a single frame in between. At
    // that point Init counts as successful, but neither Firebase nor the services are ready.
    KivoSDK::Init(config, [&seen](bool success) {
        seen = {success, KivoSDK::IsInitialSuccess(), KivoSDK::IsFirebaseReady(), KivoSDK::IsServiceReady()};
    });
    EXPECT_THAT(seen, ElementsAre(true, true, false, false));
    EXPECT_TRUE(KivoSDK::IsDebugMode());
    // The block has to be the very first log line, and it is compared as one string, tabs and line
    // breaks included.
    EXPECT_EQ(Lines().front(),
              "[Kivo] ---- Kivo SDK [1.1.6] ----\n"
              "------- Custom InitConfig -------\n"
              "\t  UseCustomConsent: False\n"
              "\t  AutoLoadWhenAdsReady: True\n"
              "\t  AutoNotificationPermission: True\n"
              "\t  AutoRecordFinishedLevels: False\n"
              "\t  CustomServiceKey: key\n"
              "\t  BannerBackgroundColor: #00000040\n"
              "\t  IsBuyNoAds: False\n"
              "\t  DebugMode: True\n"
              "\t  DefaultRemote: Count: 1\n"
              "------- Custom InitConfig -------\n");
}

TEST_F(StartUpTest, CallbacksAndIdentitiesArriveAcrossASceneLoad) {
    Profile(R"({"adjust": {"adid": "", "deeplink": "game://gift", "answerFromWorker": true}})");
    std::vector<std::string> heard;
    using SDK = KivoSDK::Callbacks::SDK;
    SDK::OnFirebaseReady() += [&](bool ready) { heard.push_back(ready ? "firebase" : "no firebase"); };
    // The handlers read the SDK's state while the event is being raised, so a flag or id that is
    // set only after the event shows up as "too early".
    SDK::OnKivoServiceReady() +=
        [&] { heard.push_back(KivoSDK::IsServiceReady() ? "services" : "too early"); };
    SDK::OnUserAuthResult() += [&](bool) { heard.push_back(KivoSDK::UID().empty() ? "too early" : "uid"); };
    SDK::OnFirebaseUserAuthResult() +=
        [&](bool, const auto&) { heard.push_back(KivoSDK::FirebaseUser()->userId); };
    std::string deeplink;

    KivoSDK::Init(
        Options().SetOnAdjustDeeplinkCallback([&](const std::string& link) { deeplink = link; }).Build());
    // Loading an empty scene between Init and the first frame must not take the SDK with it: the
    // answers still outstanding have to arrive afterwards.
    Scene::Load(R"({"objects": []})");
    Play();
    Advance(6s);

    EXPECT_THAT(heard, ElementsAre("firebase", "services", "uid", "stand-in-user"));
    EXPECT_EQ(deeplink, "game://gift");
    EXPECT_EQ(UserProperty("user_id"), KivoSDK::UID());
    EXPECT_THAT(Arguments("crashlytics", "setUserId", "userId"), Contains(KivoSDK::UID()));
    EXPECT_EQ(KivoSDK::GSADID(), "stand-in-advertising-id");
    // An empty Adjust id goes to Firebase as "not_set", while the log line prints it as it is,
    // with nothing after the colon.
    EXPECT_EQ(UserProperty("adjust_id"), "not_set");
    EXPECT_THAT(LinesWith("adjustId:"), ElementsAre("[Kivo] --- OnAdjustInitComplete:  adjustId:"));
}

TEST_F(StartUpTest, AKnownUserIsReportedBeforeTheDependencyCheck) {
    // The first start creates the user and stores it. In the second run both identities are
    // reported before Firebase is ready, the reverse of the first-run order in the test above.
    StartSdk();
    Restart();
    std::vector<std::string> heard;
    using SDK = KivoSDK::Callbacks::SDK;
    SDK::OnUserAuthResult() += [&](bool) { heard.emplace_back("uid"); };
    SDK::OnFirebaseUserAuthResult() += [&](bool, const auto&) { heard.emplace_back("user"); };
    SDK::OnFirebaseReady() += [&](bool) { heard.emplace_back("firebase"); };
    StartSdk();
    EXPECT_THAT(heard, ElementsAre("uid", "user", "firebase"));
    Play(1s);
    EXPECT_THAT(Arguments("kivoAnalytics", "setUid", "id"), Contains(KivoSDK::UID()));
}

TEST_F(StartUpTest, EveryFetchReachesTheGameAndAFailedOneLeavesItsDefaults) {
    Profile(R"({"remoteConfig": {"fetch": "fail", "values": {"lives": 5}}})");
    std::vector<std::pair<bool, int>> fetches;
    // Records the value as the handler sees it during the event. The failed fetch gives (false,
    // 3), the game's default, although the profile already holds 5; the second fetch gives (true,
    // 5).
    KivoSDK::Callbacks::Remote::OnRemoteFetchComplete() +=
        [&](bool success) { fetches.emplace_back(success, KivoSDK::GetRemoteInt("lives")); };
    StartSdk(Options().SetDefaultRemoteData(ValueMap{{"lives", 3}}));

    DeviceProfile::Instance().Set("remoteConfig", "fetch", "ok");
    KivoSDK::FetchAllRemote(true);
    Play();
    EXPECT_THAT(fetches, ElementsAre(std::pair(false, 3), std::pair(true, 5)));

    EXPECT_EQ(KivoSDK::GetRemoteString("unknown", "fallback"), "");
    EXPECT_EQ(KivoSDK::GetRemoteInt("unknown", 7), 7);
    EXPECT_THAT(Lines(LogType::Exception), SizeIs(1));
}

TEST_F(StartUpTest, SdkInfoTellsTheAgentAndFirebaseHowLongTheStartTook) {
    // Firebase fails to give its instance id here, and the event must go out all the same.
    Profile(R"({"firebaseAnalytics": {"getInstanceId": "fail"}, "device": {"network": "wifi"}})");
    KivoSDK::Init();
    // The clock moves between Init and the first frame, and this gap is the measured time: 1250 ms
    // becomes "1.250000", in seconds with six decimals.
    clock->Advance(1250ms);
    Play();

    const auto events = Calls("firebaseAnalytics", "logEvent");
    const auto info = std::find_if(events.begin(), events.end(),
                                   [](const auto& event) { return event.Argument("name") == "sdk_info"; });
    // An assertion and not an expectation, because the iterator is dereferenced next.
    ASSERT_NE(info, events.end());
    // The whole map is compared, so an additional parameter fails the test as much as a missing
    // one.
    EXPECT_EQ(info->parameters, ValueMap({{"boost_time", "1.250000"},
                                          {"device_id", KivoSDK::DeviceId()},
                                          {"version", "1.1.6"},
                                          {"network", "wifi"}}));
    EXPECT_THAT(EventNames("kivoAnalytics"), Contains("sdk_info"));
    EXPECT_THAT(EventNames("facebook"), Not(Contains("sdk_info")));
}

TEST_F(StartUpTest, GoingOfflineIsAnEventAndAProperty) {
    StartSdk();
    Device::SetReachability(NetworkReachability::NotReachable);
    Advance(11s);
    // The event names the network that was left, "wifi", while the user property holds the new
    // state, "none".
    EXPECT_THAT(Arguments("kivoAnalytics", "logEvent", "json"), Contains(R"({"from":"wifi"})"));
    EXPECT_EQ(UserProperty("network"), "none");
}

TEST_F(StartUpTest, ASecondInitRunsAgainButAsksForConsentAndHearsOfFetchesAndTheNetworkOnce) {
    // Counts fetch events, but only after it is set back to 0 below, once the three starts are
    // over.
    int fetches = 0;
    KivoSDK::Callbacks::Remote::OnRemoteFetchComplete() += [&fetches](bool) { ++fetches; };
    StartSdk();
    StartSdk();
    StartSdk();
    Advance(11s);
    // The consent step is reached in each of the three starts, but the request to the user, the
    // start of the ad service and the SDK's scene component must exist only once.
    EXPECT_THAT(LinesWith("#4.5 ---  StartConsentFlow"), SizeIs(3));
    EXPECT_THAT(Calls("consent", "requestGDPR"), SizeIs(1));
    EXPECT_THAT(LinesWith("[Kivo] StartAdService"), SizeIs(1));
    EXPECT_THAT(Scene::FindComponents<KivoSDK>(), SizeIs(1));

    // One fetch has to give one event. If each Init subscribed again, the three starts would make
    // it three.
    fetches = 0;
    KivoSDK::FetchAllRemote(true);
    Play();
    EXPECT_EQ(fetches, 1);

    // The same check for the network: ElementsAre allows a single "none", so a listener added by
    // each Init would show up as repeated values.
    Journal::Instance().Clear();
    Device::SetReachability(NetworkReachability::NotReachable);
    Advance(11s);
    EXPECT_THAT(Arguments("firebaseAnalytics", "setUserProperty", "value"), ElementsAre("none"));
}

TEST_F(StartUpTest, AGuardedStepMayFail) {
    // The broken keyword list makes one start-up step throw. That step is guarded: the failure is
    // logged once as an exception and once as an error, and both services and ads still become
    // ready.
    StartSdk(Options().SetDefaultRemoteData(ValueMap{{"keywords_config", "not json"}}));
    EXPECT_THAT(Lines(LogType::Exception), SizeIs(1));
    EXPECT_THAT(LinesWith("--- ERROR on Keywords: ", LogType::Error), SizeIs(1));
    EXPECT_TRUE(KivoSDK::IsServiceReady());
    EXPECT_TRUE(KivoSDK::IsAdsReady());
}

TEST_F(StartUpTest, AGameHandlerThatThrowsIsLoggedAndTheOthersAndStartUpGoOn) {
    // The parameter pack lets one handler fit each of these events, whatever arguments they pass.
    const auto fail = [](const auto&...) { throw std::runtime_error("game bug"); };
    std::vector<std::string> heard;
    // Returns a handler that notes the given word. It keeps a reference to heard, which therefore
    // has to outlive the events raised below.
    const auto hear = [&heard](const char* what) {
        return [&heard, what](const auto&...) { heard.emplace_back(what); };
    };
    using Callbacks = KivoSDK::Callbacks;
    // For each event the failing handler is added before the recording one, so the word is heard
    // only if the remaining handlers are still called after an exception.
    Callbacks::SDK::OnFirebaseReady() += fail;
    Callbacks::SDK::OnFirebaseReady() += hear("firebase");
    Callbacks::SDK::OnKivoServiceReady() += fail;
    Callbacks::SDK::OnKivoServiceReady() += hear("services");
    Callbacks::SDK::OnUserAuthResult() += fail;
    Callbacks::SDK::OnUserAuthResult() += hear("uid");
    Callbacks::Remote::OnRemoteFetchComplete() += fail;
    Callbacks::Remote::OnRemoteFetchComplete() += hear("fetch");
    Callbacks::Ads::OnAdsInitComplete() += fail;
    Callbacks::Ads::OnAdsInitComplete() += hear("ads");
    // An int is not a std::exception, so this gets through only where the SDK catches everything.
    // The log can then say no more than "An exception of an unknown type".
    Callbacks::Ads::OnRewardedADClosed() += [] { throw 7; };
    Callbacks::Ads::OnRewardedADClosed() += hear("rewarded closed");
    StartSdk();
    Advance(2s);

    EXPECT_TRUE(KivoSDK::IsServiceReady());
    EXPECT_TRUE(KivoSDK::IsAdsReady());
    EXPECT_TRUE(KivoSDK::IsRewardAdReady());
    // This line belongs to start-up's own work around the fetch event, whose handler threw, so
    // finding it shows that the step was not cut short.
    EXPECT_TRUE(Logged("[Kivo] #6 --- Remote fetch complete: True ---"));
    // Showing the ad and letting three seconds pass brings it to its close event, the last of the
    // six with a failing handler.
    KivoSDK::ShowRewardAd("shop");
    Advance(3s);
    // The order of different events does not matter here, but each word must come exactly once.
    EXPECT_THAT(heard, testing::UnorderedElementsAre("firebase", "services", "uid", "fetch", "ads",
                                                     "rewarded closed"));
    // Each line names the event whose handler threw.
    EXPECT_THAT(Lines(LogType::Exception),
                testing::UnorderedElementsAre("OnFirebaseReady: std::runtime_error: game bug",
                                              "OnKivoServiceReady: std::runtime_error: game bug",
                                              "OnUserAuthResult: std::runtime_error: game bug",
                                              "OnRemoteFetchComplete: std::runtime_error: game bug",
                                              "OnAdsInitComplete: std::runtime_error: game bug",
                                              "OnRewardedADClosed: An exception of an unknown type"));
    // The ad's own steps: its close event, and the next one loaded.
    EXPECT_THAT(EventNames("firebaseAnalytics"), Contains("rads_close"));
    // The next rewarded ad has to be loaded even though a handler of the close event threw.
    EXPECT_TRUE(KivoSDK::IsRewardAdReady());
}

TEST_F(StartUpTest, AnUnguardedStepThatFailsEndsStartUp) {
    // Without a notification center a step fails that has no guard of its own. Unlike the keyword
    // failure above, this ends start-up: one exception is logged and the services never become
    // ready.
    Services::Provide<INotificationCenter>(nullptr);
    StartSdk();
    EXPECT_THAT(Lines(LogType::Exception), SizeIs(1));
    EXPECT_FALSE(KivoSDK::IsServiceReady());
}

TEST_F(StartUpTest, TryRunsItsFinalActionEvenWhenTheHandlerFails) {
    int finals = 0;
    // The action and the handler may both be empty; the call must get through without throwing.
    Facade::Try({}, {}, [&] { ++finals; });
    // The handler itself throws, and its exception, not the first one, leaves Try. The log keeps
    // the first, so neither is lost.
    EXPECT_THROW(Facade::Try([] { throw std::runtime_error("first"); },
                             [](const auto&) { throw std::logic_error("second"); }, [&] { ++finals; }),
                 std::logic_error);
    // The counter runs over both calls, so the final action may have run in only one of them.
    EXPECT_EQ(finals, 1);
    EXPECT_THAT(Lines(LogType::Exception), ElementsAre(HasSubstr("first")));
}

TEST_F(StartUpTest, TheServicesConfigurationIsChosenByKey) {
    // Builds the smallest configuration that can be told apart from others: named("local") sets
    // only cdn_host to "local", which the loop reads back through CdnHost.
    const auto named = [](const std::string& host) {
        return R"({"parameters": {"cdn_host": ")" + host + R"("}})";
    };
    // The file wins over the game's data under "kivo_services" as long as it has text, and a
    // custom key wins over the file. A custom key that finds nothing falls back to the file, but
    // one that finds broken text does not. A byte order mark before the JSON is accepted, whereas
    // a file of white space counts as empty.
    const struct {
        std::string local;
        std::string customKey;
        ValueMap gameDefaults;
        // The expected cdn_host; empty when no configuration is applied.
        std::string chosen;
        // True only if the custom key finds nothing and the file steps in. With an empty file
        // there is nothing to fall back to, so it is false.
        bool fallsBack;
        /// What the log says of a text that is not applied, or of unknown keys.
        std::string line;
    } cases[] = {
        {named("local"), "", {{"kivo_services", named("game")}}, "local", false, ""},
        {"", "", {{"kivo_services", named("game")}}, "game", false, ""},
        {named("local"), "mine", {{"mine", named("custom")}}, "custom", false, ""},
        {named("local"), "mine", {}, "local", true, ""},
        {"", "mine", {}, "", false, "kivo_services.json is not applied: it is empty"},
        {R"({"parameters": {"cdn_host": []}})",
         "",
         {},
         "",
         false,
         "kivo_services.json is not applied: parameters: cdn_host: expected a text, found array"},
        {R"({"version": "1.0.0", "parameters": {"cdn_host": "local"}})",
         "",
         {},
         "",
         false,
         "kivo_services.json is not applied: version: expected a 64-bit integer, found string"},
        {"\xEF\xBB\xBF" + named("local"), "", {}, "local", false, ""},
        {" \n", "", {}, "", false, "kivo_services.json is not applied: it is empty"},
        {"version: 1", "", {}, "", false, "kivo_services.json is not applied: Invalid JSON at byte 1"},
        {named("local"),
         "mine",
         {{"mine", "{parameters}"}},
         "",
         false,
         R"(the remote value "mine" is not applied: Invalid JSON)"},
        {R"({"adjust_setting": {}, "parameters": {"cdn_host": "local", "cdnHost": ""}})",
         "",
         {},
         "local",
         false,
         "Unknown keys in kivo_services.json, which are ignored (check their spelling and case): "
         "adjust_setting, parameters.cdnHost"},
    };
    for (const auto& each : cases) {
        // Names the failing case by its index. The subtraction works only because each is a
        // reference into the array and not a copy.
        SCOPED_TRACE(&each - cases);
        // The file has to be in place before the new start reads it. The log is cleared after
        // Restart, so that lines of the previous case cannot satisfy the checks below.
        WriteResource("kivo_services.json", each.local);
        Restart();
        ClearLog();
        StartSdk(Options().SetCustomServiceKey(each.customKey).SetDefaultRemoteData(each.gameDefaults));
        EXPECT_EQ(KivoSDK::CdnHost(), each.chosen);
        EXPECT_EQ(
            Logged("No remote data found with: mine  -> Using default key kivo_services and local data!!!"),
            each.fallsBack);
        // Step 4.1 is logged only if a configuration was applied.
        EXPECT_EQ(Logged("#4.1"), !each.chosen.empty());
        // Unknown keys also have an expected line, but their configuration is applied, so this
        // message must be absent there: chosen is "local" and the right-hand side is false.
        EXPECT_EQ(Logged(" is not applied: "), each.chosen.empty() && !each.line.empty());
        if (!each.line.empty()) {
            EXPECT_TRUE(Logged(each.line));
        }
        // Holds for each case: even an unreadable configuration does not stop start-up.
        EXPECT_TRUE(KivoSDK::IsServiceReady());
    }
}

TEST_F(StartUpTest, ARemoteConfigurationIsAppliedAtTheNextStart) {
    // The remote configuration arrives during the first start, which still runs on the packed file
    // and reports "com.kivo.sample". It is kept and used from the second start on.
    Profile(R"({"remoteConfig": {"values": {"kivo_services": {
        "app_settings": {"bundle_id": "b", "support_email": "s", "privacy_url": "p", "android_store": "a", "ios_store": "i"},
        "parameters": {"tch_020": 0.5, "using_uuid": true, "dma_map_rule": "1", "cdn_host": "c"},
        "adjust_settings": {"app_token": ["token"], "events": ["level_end,e1,e2"]},
        "fb_settings": {"fb_app_id": "f"}}}}})");
    StartSdk();
    // The remote text has no address for the terms, so the packed one is remembered here to show
    // later that a missing entry keeps its old value.
    const std::string packedTerms = KivoSDK::TermsUrl();
    EXPECT_EQ(KivoSDK::AppBundleId(), "com.kivo.sample");

    Restart();
    // After Restart and before Init no settings are loaded yet, so there is no bundle id from
    // either source.
    EXPECT_EQ(KivoSDK::AppBundleId(), std::nullopt);
    StartSdk();
    const KivoSettings& settings = *KivoSettings::Instance();
    EXPECT_THAT(
        std::vector({*KivoSDK::AppBundleId(), KivoSDK::SupportEmail(), KivoSDK::PrivacyUrl(),
                     KivoSDK::TermsUrl(), KivoSDK::StoreUrl(), settings.IOSStoreUrl, settings.CdnHost()}),
        ElementsAre("b", "s", "p", packedTerms, "a", "i", "c"));
    EXPECT_THAT(Arguments("adjust", "start", "appToken"), ElementsAre("token"));
    EXPECT_THAT(Arguments("adjust", "start", "fbAppId"), ElementsAre("f"));
    // The entry "level_end,e1,e2" holds an event name and two tokens, and the first token is the
    // one used here, just as StoreUrl gives the Android address "a" above.
    EXPECT_EQ(Analytics::GetAdjustEventToken("level_end"), "e1");
    EXPECT_EQ(Analytics::Tch02TargetValue(), 0.5);
}

TEST_F(StartUpTest, AnEmptyRemoteConfigurationIsNamedAtTheNextStart) {
    // The key is present with an empty text, which is not the same as a missing key: the next
    // start does not go back to the file but logs the empty text and ends up without a bundle id.
    Profile(R"({"remoteConfig": {"values": {"kivo_services": ""}}})");
    StartSdk();
    EXPECT_EQ(KivoSDK::AppBundleId(), "com.kivo.sample");

    Restart();
    StartSdk();
    EXPECT_EQ(KivoSDK::AppBundleId(), std::nullopt);
    EXPECT_TRUE(
        Logged(R"(the remote value "kivo_services" is not applied: it is empty)", LogType::Exception));
}

TEST_F(StartUpTest, WithoutAppSettingsTheParametersAreNotApplied) {
    // The settings step still runs and logs its line, but without app_settings the value of
    // tch_020 does not reach Analytics, so its event stays off.
    WriteResource("kivo_services.json", R"({"parameters": {"tch_020": 0.5}})");
    StartSdk();
    EXPECT_TRUE(Logged("#4.2 --- Start KivoSettings ---"));
    EXPECT_FALSE(Analytics::EnableTch02Event());
    EXPECT_EQ(KivoSDK::AppBundleId(), std::nullopt);
}

TEST_F(StartUpTest, AnAppWithoutSettingsStillStarts) {
    // Deletes the copy that SetUp placed in the test's resources, before StartSdk could read it.
    std::filesystem::remove(options.resourcesFolder / "KivoSettings.json");
    StartSdk();
    EXPECT_TRUE(KivoSDK::IsServiceReady());
    EXPECT_THAT(Lines(LogType::Exception), IsEmpty());

    // Without settings there is no address to open, so the call logs an error and must not reach
    // the web view.
    KivoSDK::OpenPrivacyPage();
    EXPECT_TRUE(Logged("[Kivo] PrivacyUrl is null", LogType::Error));
    EXPECT_THAT(Calls("webView", "load"), IsEmpty());
}

} // namespace
} // namespace Kivo::Testing
