/*
 * Checks how the analytics hub passes events, properties and identifiers to four sinks, and errors
 * to Crashlytics. Tests call the static Analytics methods, then read the journal for what each
 * service received and the log for what was written. Much depends on the order of calls: a sink
 * that has not opened holds events back, and the tests open sinks one at a time or all at once
 * through the fixture. Expected lists are mostly exact and ordered, so an extra, missing or
 * swapped call fails the test.
 */
#include <limits>

#include "platform/engine/data/format.h"
#include "sdk/analytics/crashlytics_agent.h"
#include "sdk/analytics/kivo_analytics.h"
#include "sdk/foundation/backend/login_events.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "sdk/foundation/settings/kivo_settings.h"
#include "tests/sdk/analytics/fixture.h"

namespace Kivo::Testing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

using HubTest = AnalyticsTest;

// The log shows this text behind "Catch Error: ", while Crashlytics gets it bare as an exception.
const std::string Refusal = "[[KA]][SDK] Analytics did not initialized, Call <Analytics.Init()> first!";

TEST_F(HubTest, RefusesEventsAndPropertiesBeforeInit) {
    Analytics::Track("early");
    Analytics::SetUserProperty("early", "1");
    Analytics::SetBLevel(1);
    // Four calls give three log lines, because a screen change before Init is refused without a
    // word.
    Analytics::SetCurrentScreen("silent", "");
    EXPECT_THAT(Lines(),
                ElementsAre("Catch Error: " + Refusal, "Catch Error: " + Refusal, "Catch Error: " + Refusal));

    // With Firebase ready, the refusal of an event also goes out as a crash report. The two direct
    // reports below are dropped, since the hub itself has still not been initialised.
    CheckFirebase();
    Analytics::Track("early");
    Analytics::LogCrashlytics("dropped", true);
    Analytics::LogCrashlytics("dropped", false);
    EXPECT_THAT(CallsTo("crashlytics"), ElementsAre("logException(" + Refusal + ")"));

    Analytics::Init();
    Analytics::OnFirebaseInitCompleted();
    // The two set-up calls are the whole list, so events refused before Init were not queued for
    // later.
    EXPECT_THAT(CallsTo(Firebase), ElementsAre("setCollectionEnabled(True)", "setSessionTimeout(1800)"));
}

TEST_F(HubTest, ServesTheSinksInOrderAndLogsEachStep) {
    AddAdjustTokens({"play"});
    OpenAllSinks();
    Analytics::Track("play", {{"mode", "hard"}});

    // The order of the lines below is the order in which the sinks are served: agent, Firebase,
    // Adjust, Facebook. A Track without a priority logs -1, which becomes 10 at the agent.
    const std::string setting = "EvenSetting: firebase:True, adjust:True, facebook:True, kivo:True";
    const std::string event = "eventName: play, data: map, setting: " + setting + ", priority: -1";
    EXPECT_THAT(
        Lines(),
        ElementsAre(
            R"([KA] --- [SDK] TrackEvent: play | priority: -1 | data:{"mode":"hard"} | eventSetting: )" +
                setting,
            R"([QEV] --- LogEvent KivoAnalytics:play | raw: {"mode":"hard"} | priority: 10)",
            "[SDK] --- Firebase logEvent: " + event, "[KA] --- Send Adjust Event: play(play)",
            "[SDK] --- Adjust logEvent: " + event, "[SDK] --- FB logEvent: " + event));

    Journal::Instance().Clear();
    // A default EventSetting turns on the agent alone, so each Track makes one call although all
    // sinks are open. An explicit priority of 0 is passed on as 0 and not mistaken for a missing
    // one, which gives 10. A null map and an empty one both arrive as no data.
    Analytics::Track("play", nullptr, EventSetting(), 0);
    Analytics::Track("play", ValueMap(), EventSetting());
    EXPECT_THAT(CallsTo(""), ElementsAre("logEvent(play,,0)", "logEvent(play,,10)"));
    EXPECT_TRUE(
        Logged("data: | eventSetting: EvenSetting: firebase:False, adjust:False, facebook:False, kivo:True"));
}

TEST_F(HubTest, EachSinkGetsTheValuesInItsOwnTypes) {
    AddAdjustTokens({"types"});
    OpenAllSinks();
    // The key z stands first so that the JSON below shows the order of insertion and not a sorted
    // one. The shifted value is 1099511627776, too big for 32 bits, and Decimal{25, 2} is 0.25.
    const ValueMap sent{
        {"z", "text"}, {"b", true},          {"i", 3}, {"l", std::int64_t{1} << 40}, {"f", 0.5F},
        {"d", 1.5},    {"m", Decimal{25, 2}}};
    ValueMap withNull = sent;
    // The null entry is left out at every sink, which is why the expected maps are built without
    // it.
    withNull.Set("skipped", nullptr);
    Analytics::Track("types", withNull);

    EXPECT_THAT(
        CallsTo(Agent),
        ElementsAre(
            R"(logEvent(types,{"z":"text","b":true,"i":3,"l":1099511627776,"f":0.5,"d":1.5,"m":0.25},10))"));
    // Firebase gets the bool as lower-case text, the int widened to 64 bits, and the float and the
    // decimal as doubles.
    const ValueMap firebase{
        {"z", "text"}, {"b", "true"}, {"i", std::int64_t{3}}, {"l", std::int64_t{1} << 40}, {"f", 0.5},
        {"d", 1.5},    {"m", 0.25}};
    EXPECT_THAT(ParametersAt(Firebase), ElementsAre(firebase));
    // Adjust gets text for every value, and its bool is capitalised, unlike the one for Firebase.
    const ValueMap adjust{{"z", "text"}, {"b", "True"}, {"i", "3"},   {"l", "1099511627776"},
                          {"f", "0.5"},  {"d", "1.5"},  {"m", "0.25"}};
    EXPECT_THAT(ParametersAt(Adjust), ElementsAre(adjust));
    EXPECT_EQ(Journal::Instance().Calls(Adjust).at(0).Argument("partnerParameters"), adjust.ToJson());
    EXPECT_THAT(ParametersAt(Facebook), ElementsAre(sent));
}

TEST_F(HubTest, NaNAndInvalidUtf8LoseNoEvent) {
    AddAdjustTokens({"odd", "next"});
    OpenAllSinks();
    // The byte 0xFF cannot occur in UTF-8. The agent's copy has U+FFFD in its place and carries
    // NaN as text, as neither has a form in JSON.
    Analytics::Track("odd", {{"nan", std::numeric_limits<double>::quiet_NaN()}, {"bytes", "a\xff"}});
    // A plain event follows to show that the odd one did not block a sink.
    Analytics::Track("next");

    for (const std::string_view sink : {Agent, Firebase, Adjust, Facebook}) {
        EXPECT_THAT(EventsAt(sink), ElementsAre("odd", "next")) << sink;
    }
    EXPECT_EQ(ParametersAt(Agent).at(0), (ValueMap{{"nan", "NaN"}, {"bytes", "a\uFFFD"}}));
}

TEST_F(HubTest, AdjustGetsOnlyEventsThatHadATokenAtTheFirstLookup) {
    // Of two tokens for one event the later entry wins, so Adjust is sent "new". Adjust events are
    // journalled under their token, the other sinks' events under their name.
    KivoSettings::Instance()->AnalyticsSetting.adjustEventList = {{"win", "old", ""}, {"win", "new", ""}};
    OpenAllSinks();
    Analytics::Track("win");
    // The first Track has already built the token lookup, so this token comes too late. The event
    // still reaches Facebook, and the missing token costs one warning.
    AddAdjustTokens({"late"});
    Analytics::Track("late");

    EXPECT_THAT(EventsAt(Adjust), ElementsAre("new"));
    EXPECT_THAT(EventsAt(Facebook), ElementsAre("win", "late"));
    EXPECT_THAT(Lines(LogType::Warning),
                ElementsAre("[[KA]]::AdjustEventTokenDict 没有添加 event:late的Token值"));
}

TEST_F(HubTest, PublisherSinkWaitsForTheUserId) {
    Analytics::Init();
    Analytics::Track("one");
    Analytics::InitKivoAnalyticService("");
    // A second is far longer than the opening delay, so what holds the events back here is the
    // missing user id and not time.
    Advance(1s);
    Analytics::Track("two");
    EXPECT_THAT(EventsAt(Agent), IsEmpty());

    VXMConfig::SetVXM_UID("user-1");
    Analytics::ShouldFlushKivoEvents();
    // Events from before and after the service start come out in the order in which they were
    // tracked.
    EXPECT_THAT(EventsAt(Agent), ElementsAre("one", "two"));
}

TEST_F(HubTest, PublisherSinkOpensShortlyAfterTheAgentsOnlyStart) {
    Analytics::Init();
    VXMConfig::SetVXM_UID("user-1");
    Analytics::Track("one");
    // The user id is there but the agent has not started, so this flush must not open the sink.
    Analytics::ShouldFlushKivoEvents();
    Analytics::InitKivoAnalyticService("first");
    // The second start is ignored: the journal below has one init and the Firebase id "first".
    Analytics::InitKivoAnalyticService("second");
    // The sink is still shut at 90 ms and open by 110 ms, which puts the delay between the two.
    Advance(90ms, 10ms);
    EXPECT_THAT(EventsAt(Agent), IsEmpty());

    Advance(20ms, 10ms);
    // The agent must have its ids and its init before properties, and its properties before the
    // waiting event.
    EXPECT_THAT(CallsTo(Agent), ElementsAre("setFirebaseId(first)", "setEnableErrorLog(False)",
                                            HasSubstr("init(app-7,appIdentifier="),
                                            "setUserProperty(kivo_analytics_exp,B)", "logEvent(one,,10)"));
}

TEST_F(HubTest, AFailedDependencyCheckOpensFirebaseButDropsCrashReports) {
    Analytics::Init();
    Analytics::Track("one");
    // This clears the journal at its end, so the lists below start with OnFirebaseInitCompleted.
    CheckFirebase(false);
    Analytics::OnFirebaseInitCompleted();
    Debug::LogError("dropped");
    CrashlyticsAgent::LogException("dropped");
    Analytics::SetFirebaseUserId("dropped");
    Analytics::FirebaseSetUserProperty("dropped", "1");

    EXPECT_TRUE(Logged("[SDK] --- Analytics Init After FirebaseReady:False"));
    EXPECT_TRUE(Logged("[KA] --- Firebase not ready, call Firebase Init first!"));
    // The waiting event is sent although the check failed, but the user id and the property set
    // while Firebase was not ready are gone.
    EXPECT_THAT(CallsTo(Firebase),
                ElementsAre("setCollectionEnabled(True)", "setSessionTimeout(1800)", "logEvent(one)"));
    EXPECT_THAT(CallsTo("crashlytics"), ElementsAre("setCollectionEnabled(True)"));
}

TEST_F(HubTest, TheEngineLogAndDirectReportsReachCrashlytics) {
    OpenAllSinks();
    // With the sinks open, this adds no call of its own, and each line below still arrives once.
    CrashlyticsAgent::Init();
    // The offset makes local time and UTC differ, so the stamps below can match just one of them.
    clock->SetUtcOffset(4h);
    Debug::Log("ordinary");
    Debug::LogWarning("warning");
    Debug::LogError("error");
    Debug::Write(LogType::Assert, "assert");
    Debug::Write(LogType::Exception, "exception");
    Analytics::LogCrashlytics("line", false);
    Analytics::LogCrashlytics("report", true);
    CrashlyticsAgent::SetCustomKey("level", "3");

    // Ordinary lines and warnings are left out. Errors and asserts become log lines, and
    // exceptions become reports. Direct calls carry no stamp, and their flag picks the report
    // (true) or the log line (false).
    EXPECT_THAT(CallsTo("crashlytics"),
                ElementsAre("log(26-12-20 13:30:05 [e] error\n)", "log(26-12-20 13:30:05 [i] assert\n)",
                            "logException(26-12-20 13:30:05 [ex] exception\n)", "log(line)",
                            "logException(report)", "setCustomKey(level,3)"));
}

TEST_F(HubTest, HearsOfTheLoginOnce) {
    OpenAllSinks();
    // A second Init must not subscribe to the login events again, or each call below would appear
    // twice.
    Analytics::Init();
    LoginEvents::UserIdReceived().Invoke("user-2");
    LoginEvents::SignUpMethodKnown().Invoke("google");

    EXPECT_THAT(CallsTo(Firebase),
                ElementsAre("setUserId(user-2)", "setUserProperty(sign_up_method,google)"));
    EXPECT_THAT(CallsTo("crashlytics"), ElementsAre("setUserId(user-2)"));
}

TEST_F(HubTest, PropertiesAndIdentifiersReachTheAgentAndFirebase) {
    struct Case {
        // A plain function pointer is enough, since the listed setters are static and take one
        // text.
        void (*set)(std::string_view);
        std::string name;
        // Tells whether an empty value is swallowed. Otherwise it is passed on, but makes one call
        // where "x" makes two.
        bool ignoresEmpty;
        /// What the agent gets before the property.
        std::string identifierCall;
    };
    const Case cases[]{
        {Analytics::SetAnalyticsExperimentGroup, "kivo_analytics_exp", false},
        {Analytics::SetSignUpMethod, "sign_up_method", false},
        {Analytics::SetFirstOpenTime, "first_open_time", false},
        {Analytics::SetNetworkStatus, "network", false},
        {Analytics::SetAttStatus, "att_status", true},
        {Analytics::SetNotiPerm, "noti_perm", true},
        {Analytics::SetUserCreatedTime, "user_created_timestamp", true},
        {Analytics::SetDeviceId, "device_id", true, "setDeviceId(x)"},
        {Analytics::SetGoogleAdId, "ad_id", true, "setAdId(x)"},
        {Analytics::SetAndroidId, "android_id", true, "setUserProperty(android_id,x)"},
        {Analytics::SetIDFV, "idfv", true, "setUserProperty(idfv,x)"},
        {Analytics::SetIDFA, "idfa", true, "setUserProperty(idfa,x)"},
    };
    OpenAllSinks();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.set("");
        EXPECT_THAT(CallsTo(""), SizeIs(test.ignoresEmpty ? 0 : 1));
        Journal::Instance().Clear();

        test.set("x");
        const std::string property = "setUserProperty(" + test.name + ",x)";
        // Where there is an identifier call, it comes before the property of the same value.
        EXPECT_EQ(CallsTo(Agent),
                  test.identifierCall.empty() ? Texts{property} : (Texts{test.identifierCall, property}));
        EXPECT_THAT(CallsTo(Firebase), ElementsAre(property));
        Journal::Instance().Clear();
    }

    // The empty ids leave no trace in the lists below. The Adjust id reaches the agent as an
    // identifier alone and Firebase as a property alone.
    for (const char* id : {"", "x"}) {
        Analytics::SetUid(id);
        Analytics::SetAdjustDeviceId(id);
    }
    Analytics::SetBLevel(0);
    Analytics::SetBPlay(12);
    Analytics::SetIsIapUser(true);
    EXPECT_THAT(CallsTo(Agent), ElementsAre("setUid(x)", "setUserProperty(user_id,x)", "setAdjustId(x)",
                                            "setUserProperty(b_level,0)", "setUserProperty(b_play,12)",
                                            "setUserProperty(is_iap_user,true)"));
    EXPECT_THAT(CallsTo(Firebase),
                ElementsAre("setUserId(x)", "setUserProperty(user_id,x)", "setUserProperty(adjust_id,x)",
                            "setUserProperty(b_level,0)", "setUserProperty(b_play,12)",
                            "setUserProperty(is_iap_user,true)"));
}

TEST_F(HubTest, AGamesPropertyAsksForTheSuccessRateAtMostEveryTwoMinutes) {
    OpenAllSinks();
    // Exactly 120 seconds is not yet enough; the rate is asked for at 121. The next property, set
    // at the same moment, falls into the new interval and asks for nothing.
    clock->Advance(120s);
    Analytics::SetUserProperty("coin", "1");
    EXPECT_THAT(CallsTo(Agent, "reportEventRate"), IsEmpty());

    clock->Advance(1s);
    Analytics::SetUserProperty("coin", "2");
    Analytics::SetUserProperty("coin", "3");
    EXPECT_THAT(CallsTo(Agent, "reportEventRate"), SizeIs(1));
    EXPECT_THAT(CallsTo(Firebase), Contains("setUserProperty(coin,3)"));
}

TEST_F(HubTest, TheDeviceIdReachesTheSinksButNoLogLine) {
    const auto report = [] {
        Analytics::SetDeviceId(DeviceId);
        Analytics::SetAndroidId(DeviceId);
        Analytics::SetUserProperty("install", DeviceId);
        Analytics::Track("sdk_info", {{"device_id", DeviceId}});
    };
    // The first report runs while the sinks are closed, so the id also passes through the waiting
    // events and properties and through the flush that logs them. The second runs with the sinks
    // open.
    Analytics::Init();
    KivoAnalytics::Instance().SetDeviceId(DeviceId);
    KivoAnalytics::Instance().SetUserProperty("device_id", DeviceId);
    report();
    CheckFirebase();
    Analytics::OnFirebaseInitCompleted();
    Analytics::InitKivoAnalyticService("");
    Analytics::ShouldFlushKivoEvents();
    report();

    EXPECT_THAT(LinesWith(DeviceId), IsEmpty());
    EXPECT_TRUE(Logged("FlushAll predefined Properties: device_id:***"));
    // These checks show that the id was really sent. Without them the empty search of the log
    // would prove nothing.
    EXPECT_THAT(CallsTo(Agent), Contains(Format("setDeviceId({})", DeviceId)));
    EXPECT_THAT(CallsTo(Firebase), Contains(Format("setUserProperty(device_id,{})", DeviceId)));
    EXPECT_THAT(ParametersAt(Agent), Contains(ValueMap{{"device_id", DeviceId}}));
}

} // namespace
} // namespace Kivo::Testing
