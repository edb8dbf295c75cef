/*
 * Exercises the publisher's agent in both directions. Outgoing calls are compared as recorded
 * text, while error reports come in as JSON messages to the KivoCallback object and should leave
 * as "dev_audit" events. Remote config values choose the agent's experiment group and also feed
 * the AB test manager, which turns them into user properties. Sinks, remote values and plug-in
 * answers are shared state, so each test prepares them before the call that it checks.
 */
#include "platform/engine/core/device.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/scene/scene.h"
#include "platform/services/android_bridge.h"
#include "platform/services/firebase/remote_config.h"
#include "sdk/analytics/ab_test_manager.h"
#include "sdk/analytics/agent/experiment_config.h"
#include "sdk/analytics/kivo_analytics.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "tests/sdk/analytics/fixture.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

void SetRemoteValues(const ValueMap& values) {
    Services::Get<IFirebaseRemoteConfig>().SetDefaults(values);
}

// Counts whole texts and not bytes: Repeat("界", 96) is 96 characters but 288 bytes of UTF-8. A
// count of zero or less gives an empty text.
std::string Repeat(std::string_view text, int count) {
    std::string repeated;
    while (count-- > 0) {
        repeated += text;
    }
    return repeated;
}

// The message goes into the JSON unescaped, so a caller has to write its own escapes, such as \\t
// for a tab, and a bare quote would break the document. The doubled braces are literal ones.
std::string ErrorReport(int code, std::string_view message) {
    return Format(R"({{"action":"logger_error","data":{{"code":{},"msg":"{}"}}}})", code, message);
}

using AgentTest = AnalyticsTest;

TEST_F(AgentTest, StartsThePlugInWithTheRemoteGroupAndHearsItsErrors) {
    Analytics::Init();
    CheckFirebase();
    SetRemoteValues(
        {{"kivo_analytics_exp", R"({"experiments": [{"groupId": "C", "baseUrl": "https://c.invalid",
        "uploadIpAddress": ["127.0.0.3", "127.0.0.4"], "enableErrorLog": true}]})"}});
    DeviceProfile::Instance().Set(Agent, "errorReport", ErrorReport(1003, "no name"));
    int completions = 0;
    // The second Init must neither complete again nor repeat a plug-in call: one completion and
    // one "init(...)" are expected after two rounds.
    for (int start = 0; start < 2; ++start) {
        KivoAnalytics::Instance().Init(
            "app", "info", [&] { ++completions; }, true, "firebase-1");
    }

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(KivoAnalytics::Instance().ExperimentGroupId(), "C");
    EXPECT_THAT(
        CallsTo(Agent),
        ElementsAre(
            "setFirebaseId(firebase-1)", "initCallback(KivoCallback,OnCallback)", "setEnableErrorLog(True)",
            "init(app,info,com.kivo.default.product,True,https://c.invalid,127.0.0.3,127.0.0.4,True,False)"));
    EXPECT_TRUE(Logged("[QEV] Android call static :: init"));

    // The report's log lines are checked only after frames have run, since its handling need not
    // finish inside Init.
    Frames();
    EXPECT_TRUE(Logged("[QEV] Android call static <String> :: getAuditSnapshot"));
    EXPECT_TRUE(Logged("[QEV] ------ Get Code And Info: code:1003[EVENT_LOOKUP]  \tinfo:no name"));
}

TEST_F(AgentTest, DropsValuesBeforeItsStartAndEmptyOnesAfterIt) {
    KivoAnalytics& agent = KivoAnalytics::Instance();
    // Values that come too early are dropped with a warning and not held: after Init below, the
    // plug-in's list still shows neither of them.
    agent.SetUid("early");
    agent.SetUserProperty("coin", "1");
    EXPECT_THAT(Lines(LogType::Warning),
                ElementsAre("[QEV][KA] --- is Not Ready SetUid: early",
                            "[QEV][KA] --- is Not Ready SetUserProperty: [coin, 1] failed"));

    agent.Init("app", "info", {});
    // Each of these four calls has an empty key or value, so the plug-in's list holds nothing
    // beyond the two calls made by Init.
    agent.SetUid("");
    agent.SetIDFA("");
    agent.SetUserProperty("", "1");
    agent.SetUserProperty("coin", "");
    EXPECT_THAT(CallsTo(Agent), ElementsAre("setEnableErrorLog(False)", StartsWith("init(")));
}

TEST_F(AgentTest, AMissingPlugInCostsOnlyErrorLines) {
    // The matcher wants exactly one error line, although both the start and the event meet the
    // missing class. The event must still reach Firebase.
    DeviceProfile::Instance().Set(Agent, "missing", true);
    OpenAllSinks();
    Analytics::Track("play");

    EXPECT_THAT(Lines(LogType::Error), ElementsAre(HasSubstr("com.kivo.quorl.analytics.Analytics")));
    EXPECT_THAT(EventsAt(Firebase), ElementsAre("play"));
}

TEST_F(AgentTest, TheEditorsAgentLogsAndTheIosAgentIsInert) {
    // The flag is a local variable and is read right after the calls, so both agents have to
    // complete inside Init. Neither may touch the Android plug-in.
    const auto play = [] {
        bool completed = false;
        KivoAnalytics::Instance().Init("app", "info", [&] { completed = true; });
        KivoAnalytics::Instance().SetDeviceId(DeviceId);
        KivoAnalytics::Instance().LogEvent("play");
        EXPECT_TRUE(completed);
        EXPECT_THAT(CallsTo(Agent), IsEmpty());
    };
    // Without an Android bridge the logging agent is used. It masks the device id, and an event
    // without parameters shows an empty field and the priority 10.
    Services::Provide<IAndroidBridge>(nullptr);
    play();
    EXPECT_TRUE(Logged("[EDT] SetDeviceId(***)"));
    EXPECT_TRUE(Logged("[EDT] LogEvent(play, , 10)"));

    // The platform is changed before Restart() so that the new start sees it. The log is cleared
    // as well, or the editor's "[EDT]" lines would fail the last check.
    options.platform = RuntimePlatform::IPhone;
    Restart();
    ClearLog();
    play();
    EXPECT_FALSE(Logged("[EDT]"));
}

TEST_F(AgentTest, ChoosesAndRemembersTheExperimentGroup) {
    // remote is the config text, remembered the group stored beforehand, and chosen the group
    // expected both in the parameters and in the preferences afterwards.
    struct Case {
        std::string remote;
        std::string remembered;
        std::string chosen;
        bool warns = false;
    };
    // The first listed experiment wins over the remembered group: with D remembered and C, D
    // listed, the choice is C. An empty, malformed, disabled or experiment-free document gives B,
    // even if C was remembered. A document without "enable" counts as enabled.
    const Case cases[]{
        {"", "", "B"},
        {"", "C", "B"},
        {R"({"experiments": [{"groupId": "C"}, {"groupId": "D"}]})", "D", "C"},
        {R"({"enable": true, "experiments": []})", "C", "B"},
        {R"({"enable": false, "experiments": [{"groupId": "C"}]})", "", "B", true},
        {"{not json}", "", "B"},
        {R"({"experiments": [7]})", "", "B"},
    };
    CheckFirebase();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.remote);
        SetRemoteValues({{"kivo_analytics_exp", test.remote}});
        KivoAnalyticsConfigManager::SetLocalExperimentGroupId(test.remembered);
        // Cleared after the setup, so the exact comparison below sees only what GetInitParams
        // logs. A malformed document has to fall back without a line; the disabled one logs one.
        ClearLog();

        EXPECT_EQ(KivoAnalyticsConfigManager::GetInitParams().groupId, test.chosen);
        EXPECT_EQ(Preferences::Instance().GetString("LocalExperimentGroupId"), test.chosen);
        EXPECT_EQ(Lines(), test.warns
                               ? Texts{"[SDK][QEV][EXP] --- #2.2 Analytics EXP Disabled -> using DefaultData"}
                               : Texts());
    }
    // The last case stored B, and that choice must be readable again in the next run.
    KillAndRestart();
    EXPECT_EQ(KivoAnalyticsConfigManager::LocalExperimentGroupId(), "B");
}

TEST_F(AgentTest, AnExperimentDocumentWritesAsItReads) {
    const std::string json =
        R"({"enable":false,"experiments":[{"groupId":"C","baseUrl":"u","uploadIpAddress":["a"],"enableErrorLog":true}]})";
    // The texts are compared whole, so the writer has to keep the order of the keys and add no
    // spaces.
    EXPECT_EQ(KivoAnalyticsConfigManager::Parse(json).value().ToJson(), json);
}

class ErrorReportTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        OpenAllSinks();
        VXMConfig::SetVXM_COUNTRY_CODE("se");
        // Switched on twice on purpose: if the second call added another listener, one message
        // would cause two audits and the exact lists in these tests would fail.
        KivoAnalytics::Instance().SetEnableErrorLog(true);
        KivoAnalytics::Instance().SetEnableErrorLog(true);
    }

    /// The "dev_audit" events that the messages cause.
    std::vector<ValueMap> Receive(const std::string& message, int times = 1) {
        // Emptied first, so the result holds only what these messages cause. Repeats are sent back
        // to back, and frames run once after the last of them.
        Journal::Instance().Clear();
        for (int sent = 0; sent < times; ++sent) {
            Scene::SendMessage("KivoCallback", "OnCallback", message);
        }
        Frames();
        return ParametersAt(Agent);
    }

    // Holds the fields that the expected audits have in common, with the country and group that
    // the fixture leads to; rest carries what is special to one code.
    static ValueMap Audit(std::string_view name, const ValueMap& rest) {
        ValueMap audit{{"item_name", name},
                       {"country", "se"},
                       {"network", "ReachableViaLocalAreaNetwork"},
                       {"exp", "B"}};
        audit.Merge(rest);
        return audit;
    }
};

TEST_F(ErrorReportTest, EachCodeBecomesItsAuditEvent) {
    // For this code the leading space stays in "err", unlike for code 1004 below, where leading
    // blanks are removed.
    EXPECT_THAT(Receive(ErrorReport(-1, " kept")),
                ElementsAre(Audit("QUORL_INTERNAL_ERROR", {{"item_category", "quorl"}, {"err", " kept"}})));
    // An empty service name selects the calls of all services, so this shows that the audit goes
    // to two sinks and to no others. The entry with JSON is the agent's.
    EXPECT_THAT(CallsTo("", "logEvent"),
                ElementsAre(StartsWith("logEvent(dev_audit,{"), "logEvent(dev_audit)"));
    EXPECT_THAT(EventsAt(Firebase), SizeIs(1));
    EXPECT_THAT(Receive(ErrorReport(1003, "")),
                ElementsAre(Audit("EVENT_LOOKUP", {{"item_category", "ka_dns"}, {"err", "Empty"}})));
    // Blanks go before the text is cut. The five leading ones include wide and no-break spaces;
    // cutting to 96 characters first would leave 91 after the trim, but 96 are expected. The limit
    // counts characters, so a multi-byte one is not split.
    EXPECT_THAT(Receive(ErrorReport(1004, " \u3000\u00a0\u2003\\t" + Repeat("界", 200))),
                ElementsAre(Audit("EVENT_SESSION_ACTIVE",
                                  {{"item_category", "session_active"}, {"err", Repeat("界", 96)}})));
    // Six equal reports give five events, so this code is capped at five.
    EXPECT_EQ(Receive(ErrorReport(105, "mark"), 6),
              std::vector(5, Audit("ERROR_LOAD_MARK", {{"err", "mark"}})));

    // Some codes are logged without an audit. A known one is shown with its name, an unknown one
    // with its number in the name's place.
    EXPECT_THAT(Receive(ErrorReport(22, "")), IsEmpty());
    EXPECT_TRUE(Logged("code:22[NETWORK_LOST]"));
    EXPECT_THAT(Receive(ErrorReport(777, "")), IsEmpty());
    EXPECT_TRUE(Logged("code:777[777]"));
}

TEST_F(ErrorReportTest, FailedUploadsCountOnlyWhenFewOfManyEventsGotThrough) {
    // Each call sends the same upload error three times and returns how many audits came out, so 3
    // means that none was held back.
    const auto reportsWith = [this](Value total, Value uploaded) {
        DeviceProfile::Instance().Set(Agent, "eventCountAll", std::move(total));
        DeviceProfile::Instance().Set(Agent, "eventCountUploaded", std::move(uploaded));
        return Receive(ErrorReport(14, "timeout"), 3).size();
    };
    // Both limits are tested from the outside first: 49 events are too few even with none
    // uploaded, and 61 uploaded out of 100 are too many.
    EXPECT_EQ(reportsWith(49, 0), 0U);
    EXPECT_EQ(reportsWith(100, 61), 0U);

    // The numbers 100 and 0 would qualify, so the silence comes from the count that can't be read.
    // The answer is set back to "ok" for the cases below.
    DeviceProfile::Instance().Set(Agent, "getEventCountAll", "fail");
    EXPECT_EQ(reportsWith(100, 0), 0U);
    DeviceProfile::Instance().Set(Agent, "getEventCountAll", "ok");

    // 60 of 100 is just inside the limit, so all three reports count. The next line sends three
    // more but gets two, because 3 + 2 reaches a cap of five. The nine reports rejected before did
    // not use up that cap.
    EXPECT_EQ(reportsWith(100, 60), 3U);
    EXPECT_EQ(reportsWith(50, 0), 2U);
}

TEST_F(ErrorReportTest, AReadableSnapshotIsReportedAtMostEveryFiveMinutes) {
    // Valid JSON but not an object, so it makes no audit. It must not start the five-minute wait
    // either, or the next report would be swallowed.
    DeviceProfile::Instance().Set(Agent, "auditSnapshot", "[1]");
    EXPECT_THAT(Receive(ErrorReport(22, "")), IsEmpty());

    DeviceProfile::Instance().Set(Agent, "auditSnapshot", R"({"total": 9, "exp": "own"})");
    EXPECT_THAT(
        Receive(ErrorReport(22, ""), 2),
        ElementsAre(Audit(
            "0", {{"exp", "own"}, {"item_category", "analytics_audit"}, {"err", "Empty"}, {"total", 9}})));
    // 299 seconds after the audit is too early, and one second more makes the full 300. The report
    // refused in between must not start the wait afresh.
    clock->Advance(299s);
    EXPECT_THAT(Receive(ErrorReport(22, "")), IsEmpty());
    clock->Advance(1s);
    EXPECT_THAT(Receive(ErrorReport(22, "")), SizeIs(1));
}

TEST_F(ErrorReportTest, AnUnreadableReportGoesToCrashReporting) {
    // The JSON ends inside the message text. What follows the "msg" marker can still be recovered,
    // so the audit says "cut off", while crash reporting gets the whole raw text first and then
    // the exception.
    const std::string cut = R"({"action":"logger_error","data":{"msg":"cut off)";
    EXPECT_THAT(Receive(cut), ElementsAre(Audit("QUORL_INTERNAL_ERROR",
                                                {{"item_category", "quorl"}, {"err", "JsonEX:cut off"}})));
    EXPECT_THAT(CallsTo("crashlytics"), ElementsAre("log(" + cut + ")", "logException(JsonEX:cut off)"));

    // Readable JSON, but an array and without a "msg" marker, so the whole text becomes the error.
    const std::string noMarker = R"(["logger_error"])";
    EXPECT_EQ(*Receive(noMarker).at(0).Find("err"), Value("JsonEX:" + noMarker));
}

TEST_F(ErrorReportTest, ForeignIncompleteAndOfflineReportsAreDropped) {
    // The second message names logger_error only inside its text, so the choice has to go by the
    // action field. The others are empty or lack usable data: none at all, a number, or no
    // message.
    for (const char* message :
         {"", R"({"action":"gdpr","data":{"code":-1,"msg":"logger_error!"}})", R"({"action":"logger_error"})",
          R"({"action":"logger_error","data":3})", R"({"action":"logger_error","data":{"code":-1}})"}) {
        Receive(message);
        EXPECT_THAT(CallsTo(""), IsEmpty()) << message;
    }
    // Offline, even a complete report is dropped before its code is logged. The log is not cleared
    // in this test, so the last check covers the earlier messages too.
    Device::SetReachability(NetworkReachability::NotReachable);
    EXPECT_THAT(Receive(ErrorReport(-1, "offline")), IsEmpty());
    EXPECT_FALSE(Logged("Get Code And Info"));
}

using ABTestManagerTest = AnalyticsTest;

TEST_F(ABTestManagerTest, ReportsEveryGroupAfterEachFetch) {
    OpenAllSinks();
    // Value a gives one property, for its first group key. In b the 30 letters after "ab_" are cut
    // to 20. In c the marker stands only in a value, so nothing is sent. d has the marker but is
    // no JSON and is reported, while e lacks it and is passed over silently.
    SetRemoteValues({
        {"a", R"({"price": 3, "kivo_ab_shop": "B", "kivo_ab_other": "C"})"},
        {"b", R"({"kivo_ab_)" + Repeat("é", 30) + R"(": 2})"},
        {"c", R"({"note": "kivo_ab_only_mentioned"})"},
        {"d", "kivo_ab_broken"},
        {"e", "plain"},
    });
    for (int fetch = 0; fetch < 2; ++fetch) {
        // With an empty journal in each round, the second Init has to send the same properties
        // again and not skip them as already known.
        Journal::Instance().Clear();
        ABTestManager::Init();
        EXPECT_THAT(CallsTo(Agent), ElementsAre("setUserProperty(ab_shop,B)",
                                                "setUserProperty(ab_" + Repeat("é", 20) + ",2)"));
        EXPECT_THAT(
            CallsTo("crashlytics"),
            ElementsAre(StartsWith("logException([AB] --- Parse AB Param Error -> Value: kivo_ab_broken\n")));
    }
}

TEST_F(ABTestManagerTest, AMissingRemoteConfigIsReportedAndNotThrown) {
    CheckFirebase();
    // The lookup of the service now fails inside Init, which has to catch that itself and record
    // it exactly once.
    Services::Provide<IFirebaseRemoteConfig>(nullptr);
    ABTestManager::Init();
    EXPECT_THAT(CallsTo("crashlytics", "logException"), SizeIs(1));
    EXPECT_TRUE(Logged("IFirebaseRemoteConfig", LogType::Error));
}

TEST_F(ABTestManagerTest, TestConfigShowsHowAValueReads) {
    ABTestManager::TestConfig(R"({"kivo_ab_shop": "B"})");
    EXPECT_TRUE(Logged("ID: <color=#88ff00>ab_shop</color>"));
    // An empty object is valid JSON but holds no group, so it ends in the same kind of error line
    // as a text that can't be parsed.
    ABTestManager::TestConfig("{}");
    EXPECT_THAT(Lines(LogType::Error), ElementsAre("Could not parse config: {}"));
}

} // namespace
} // namespace Kivo::Testing
