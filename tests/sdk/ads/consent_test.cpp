#include "platform/engine/data/preferences.h"
#include "platform/engine/data/text.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/widgets.h"
#include "platform/services/display.h"
#include "sdk/ads/ads_types.h"
#include "sdk/ads/consent/consent_agents.h"
#include "sdk/ads/consent/google_dma_helper.h"
#include "sdk/ads/consent/kivo_consent.h"
#include "sdk/foundation/backend/server_const.h"
#include "sdk/foundation/firebase/firebase_util.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "tests/sdk/ads/ads_test.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ConsentTest : public AdsTest {
protected:
    // Appends each status to the fixture's list, so a test can see how often callers were told as
    // well as what they were told. The list is a member of the test and outlives Restart.
    void StartConsent() {
        KivoConsent::StartConsent([this](std::int32_t status) { statuses.push_back(status); });
    }

    void StartCrashReporting() {
        // The loopback address keeps backend requests on this machine.
        ServerConst::SetApiHost("127.0.0.1:1");
        FirebaseUtil::Init({}, {}, {}, {});
        Frames(3);
        Analytics::OnFirebaseInitCompleted();
    }

    // Delivers a message the way the plugin does, using the object and method names that initSDK
    // was given. The object exists once a flow has been started.
    void Receive(const std::string& message) {
        Scene::SendMessage("KivoCallback", "OnCallback", message);
        Frames();
    }

    // Drops the "google_dma." prefix from the keys, so that expectations read " eea=1
    // ad_personalization=0 ad_user_data=0".
    static Texts AdjustOptions() {
        Texts records;
        for (const JournalEntry& entry : Journal::Instance().Calls("adjust", "trackThirdPartySharing")) {
            records.push_back(Text::ReplaceAll(Describe(entry.parameters), "google_dma.", ""));
        }
        return records;
    }

    std::vector<std::int32_t> statuses;
};

TEST_F(ConsentTest, AsksThePluginAndMapsItsAnswerBeforeTellingTheCaller) {
    SetDevice("consent", "purposes", "1011");
    std::string resultSeenByCaller;
    // The result is read inside the callback, which proves that the mapping is finished by the
    // time the caller is told.
    KivoConsent::StartConsent([&](std::int32_t) { resultSeenByCaller = GoogleDMAHelper::DmaResult(); }, "",
                              -1, "2,0,3,4", true);
    Frames();

    // The geography is logged as the -1 that was passed, yet the plugin receives 1.
    EXPECT_THAT(Calls("consent"),
                ElementsAre("initSDK(KivoCallback, OnCallback)", "requestGDPR(, 1)", "getDMAValue()"));
    // With purposes 1011 and the rule 2,0,3,4, purpose 2 is refused, 0 grants without asking, and
    // purposes 3 and 4 are granted, which gives 0111.
    EXPECT_EQ(resultSeenByCaller, "0111");
    EXPECT_TRUE(
        Logged("[KivoConsent] --- KivoConsent::StartConsent [1.0.9] - deviceId:[]  debugGeography:[-1]  "
               "dmaMapRule:[2,0,3,4]  enableCountryCheck:[True]"));
}

// A status may be a number or numeric text. One that is absent, not numeric or too large for 32
// bits becomes 0 without an error, while a message without an action, without an object as data or
// without valid JSON gives 0 and an error line. Either way the flow ends.
TEST_F(ConsentTest, TheFirstConsentOrUnreadableMessageEndsTheFlow) {
    const struct {
        const char* message;
        std::int32_t status;
        bool isError;
    } cases[] = {
        {R"({"action":"gdpr","data":{"status":2,"msg":"ok"}})", 2, false},
        {R"({"action":"gdpr","data":{"status":"2"}})", 2, false},
        {R"({"action":"gdpr","data":{"status":"two"}})", 0, false},
        {R"({"action":"gdpr","data":{"status":99999999999}})", 0, false},
        {R"({"action":"gdpr","data":{}})", 0, false},
        {R"({"action":"gdpr"})", 0, true},
        {R"({"action":"gdpr","data":5})", 0, true},
        {R"({"data":{"status":2}})", 0, true},
        {"[1]", 0, true},
        {"{broken", 0, true},
        {"", 0, true},
    };
    // Keeps the plugin from answering by itself, so the messages below are the only answers.
    SetDevice("consent", "requestGDPR", "silent");
    for (const auto& [message, status, isError] : cases) {
        SCOPED_TRACE(message);
        statuses.clear();
        ClearLog();
        StartConsent();
        Receive(message);
        // The flow is already over, so this second answer must not reach the caller: the list
        // holds one status, not a 7 as well.
        Receive(R"({"action":"gdpr","data":{"status":7}})");

        EXPECT_THAT(statuses, ElementsAre(status));
        EXPECT_EQ(Logged("[KivoConsent] Parse callback Error", LogType::Error), isError);
        // The purposes are mapped once per flow, even when the message could not be read.
        EXPECT_EQ(LinesWith("SetDMAStatus").size(), 1U);
    }
}

// The purposes stay empty until the unrelated message has passed. If that message ended the flow,
// the empty value would be used and the refusal that follows would be lost.
TEST_F(ConsentTest, AnotherPluginsMessageDoesNotLoseARefusal) {
    SetDevice("consent", "requestGDPR", "silent");
    SetDevice("consent", "purposes", "");
    StartConsent();
    Receive(R"({"action":"logger_error","data":{"code":14}})");
    EXPECT_THAT(statuses, IsEmpty());

    SetDevice("consent", "purposes", "0000000000");
    Receive(R"({"action":"gdpr","data":{"status":3}})");
    EXPECT_THAT(statuses, ElementsAre(3));
    EXPECT_THAT(AdjustOptions(), ElementsAre(" eea=1 ad_personalization=0 ad_user_data=0"));
}

TEST_F(ConsentTest, TheLoginSecretStaysOutOfTheLog) {
    const std::string secret = VXMConfig::VXM_DEVICE_ID();
    // With an empty secret the search at the end would prove nothing.
    ASSERT_FALSE(secret.empty());
    SetDevice("consent", "requestGDPR", "silent");
    KivoConsent::StartConsent({}, secret);
    // The inner quotes are not escaped, so this is not valid JSON, and masking has to work on the
    // raw text rather than on parsed fields. The unreadable message also ends the flow, hence the
    // second start below.
    Receive(R"({"action":"logger_error","data":{"msg":"refused: {"device":")" + secret + R"("}"}})");
    EXPECT_TRUE(Logged("get callback msg"));
    KivoConsent::StartConsent({}, secret);
    Receive(R"({"action":"gdpr","data":{"status":1,"msg":"stored for )" + secret + R"("}})");
    EXPECT_TRUE(Logged("[KivoConsent] ---  status: 1    msg: stored for ***"));
    EXPECT_THAT(LinesWith(secret), IsEmpty());
}

// Both callers wait on the same answer, and the plugin is initialised once. The later 7 reaches
// neither of them.
TEST_F(ConsentTest, TwoStartsAreBothEndedByOneAnswer) {
    SetDevice("consent", "requestGDPR", "silent");
    StartConsent();
    StartConsent();
    Receive(R"({"action":"gdpr","data":{"status":2}})");
    Receive(R"({"action":"gdpr","data":{"status":7}})");
    EXPECT_THAT(statuses, ElementsAre(2, 2));
    EXPECT_EQ(Calls("consent", "initSDK").size(), 1U);
}

TEST_F(ConsentTest, AThrowingCallerIsToldOnceMoreAsAnError) {
    statuses.clear();
    KivoConsent::StartConsent([this](std::int32_t status) {
        statuses.push_back(status);
        // Throws on the first call alone. The flow catches the exception, logs it and calls again
        // with the status it had already read, so the list holds 3 twice.
        if (statuses.size() == 1) {
            throw std::runtime_error("game bug");
        }
    });
    Frames();
    EXPECT_THAT(statuses, ElementsAre(3, 3));
    EXPECT_TRUE(Logged("Parse callback Error", LogType::Error));
}

// A malformed message is an expected failure and stays in the log. An exception thrown by the
// game's callback is a bug and is also reported to Crashlytics.
TEST_F(ConsentTest, OnlyAnExceptionWhileReadingTheAnswerBecomesACrashReport) {
    StartCrashReporting();
    SetDevice("consent", "requestGDPR", "silent");
    for (const char* message : {"{broken", "", "[1]", R"({"action":"gdpr","data":5})"}) {
        SCOPED_TRACE(message);
        StartConsent();
        Receive(message);
        EXPECT_THAT(Calls("crashlytics", "logException"), IsEmpty());
    }

    // The loop has left statuses in the list. Without clearing it, the size would not be 1 at the
    // first call and the callback would not throw.
    statuses.clear();
    KivoConsent::StartConsent([this](std::int32_t status) {
        statuses.push_back(status);
        if (statuses.size() == 1) {
            throw std::runtime_error("game bug");
        }
    });
    Receive(R"({"action":"gdpr","data":{"status":2}})");
    EXPECT_THAT(Calls("crashlytics", "logException"), ElementsAre(testing::HasSubstr("game bug")));
}

TEST_F(ConsentTest, ReportsAMissingPluginAndStillAsksOneWhoseInitFailed) {
    StartCrashReporting();
    SetDevice("consent", "missing", true);
    StartConsent();
    Frames(3);
    // With the plugin absent no status comes at all; the report naming its class is the sign that
    // something went wrong.
    EXPECT_THAT(statuses, IsEmpty());
    EXPECT_THAT(Calls("crashlytics", "logException"),
                testing::Contains(testing::HasSubstr("com.kivo.quorl.consent.Consent")));

    Restart();
    SetDevice("consent", "initSDK", "fail");
    StartConsent();
    // The failed initSDK does not appear in the journal, and the request goes out regardless.
    EXPECT_THAT(Calls("consent"), ElementsAre("requestGDPR(, 1)"));
}

TEST_F(ConsentTest, TheStubAgentAnswersOnlyWhenToldTo) {
    ConsentAgentStub stub;
    stub.Init("KivoCallback", "OnCallback");
    // No flow has started yet, so the callback object does not exist. The stub answers after a
    // delay of about two seconds and can then merely log an error.
    stub.SendCannedAnswer();
    Advance(2.1s);
    EXPECT_TRUE(Logged("[Stub] Can't find callback object", LogType::Error));

    // Without an Android bridge the flow falls back to the stub agent, which logs the request and
    // stays silent however long the test waits.
    Services::Provide<IAndroidBridge>(nullptr);
    StartConsent();
    Advance(5s);
    EXPECT_TRUE(Logged("[Stub] Consent Request -> deviceid:  debugGeography: 1"));
    EXPECT_THAT(statuses, IsEmpty());

    // This stub is a separate object from the one the flow uses. Its answer still arrives, because
    // it addresses the callback object by name.
    stub.SendCannedAnswer();
    Advance(2.2s);
    EXPECT_THAT(statuses, ElementsAre(3));
    EXPECT_TRUE(Logged("status: 3    msg: You have already obtained the consent."));
}

// With a display the user is asked in a dialog, so no status comes until a button is clicked.
// After the restart the stored choice answers without a click, and the list then holds one 3 from
// each run.
TEST_F(ConsentTest, AUserWithADisplayIsAskedOncePerInstallation) {
    Services::Provide(std::make_shared<IDisplay>());
    StartConsent();
    Advance(1s);
    EXPECT_THAT(statuses, IsEmpty());

    Scene::Find("Refuse")->GetComponent<Button>()->Click();
    Frames();
    // Refusing every purpose still leaves analytics storage granted under the default rule, hence
    // 0100.
    EXPECT_EQ(GoogleDMAHelper::DmaResult(), "0100");

    Restart();
    Services::Provide(std::make_shared<IDisplay>());
    StartConsent();
    Frames();
    EXPECT_THAT(statuses, ElementsAre(3, 3));
    EXPECT_EQ(GoogleDMAHelper::DmaResult(), "0100");
}

TEST_F(ConsentTest, TheDemoButtonRequestsConsentForTheDeviceInItsBox) {
    // Scene text names component types, so they are registered before the object is built from it.
    // In that text an empty reference means the object itself and "box" means the child.
    RegisterAdsTypes();
    const Ref<SceneObject> demo = Scene::Instantiate(R"({"name": "demo",
        "components": [{"type": "Button"}, {"type": "UIText"},
                       {"type": "KivoConsetDemo", "_btnRequest": "", "_txtInfo": "", "_inputBox": "box"}],
        "children": [{"name": "box", "components": [{"type": "UIText", "text": "device-7"}]}]})");
    demo->GetComponent<Button>()->Click();
    Frames();
    EXPECT_THAT(Calls("consent", "requestGDPR"), ElementsAre("requestGDPR(device-7, 1)"));
    EXPECT_EQ(demo->GetComponent<UIText>()->Text(), "Consent status: 3");
}

// A rule has exactly four comma-separated entries, for ad storage, analytics storage,
// personalisation and user data; any other count refuses all four. An entry is a purpose number
// counted from 1, several joined by & that must all be granted, or 0 or nothing to grant outright.
// Unreadable or out-of-range entries refuse. Thus 1011 with 1, 2, 3 & 4, 0 gives 1011. The default
// outcomes match purpose 1, a free grant, 3 & 4, and 1 & 7.
TEST_F(ConsentTest, MapsPurposesToConsentModes) {
    const struct {
        const char* purposes;
        const char* rule;
        std::string outcome;
    } cases[] = {
        {"11111111111", "", "1111"},
        {"1011", "", "1110"},
        {"0000000000", "", "0100"},
        {"1000001", "", "1101"},
        {"0011001", "", "0110"},
        {"11111111111", "1,0,3", "0000"},
        {"11111111111", "1,0,3,4,5", "0000"},
        {"11111111111", " ", "0000"},
        {"0", ",,,", "1111"},
        {"1011", " 1 , 2 , 3 & 4 , 0 ", "1011"},
        {"11111111111", "1&,1&0,-1,x", "0000"},
        {"1111111111111", "11,12,00,99999999999999999999", "1000"},
    };
    for (const auto& [purposes, rule, outcome] : cases) {
        SCOPED_TRACE(std::string(purposes) + " by " + rule);
        // Leaves one setConsent call per case, so index 0 below belongs to this case. Consecutive
        // cases with equal outcomes still need that call.
        ClearJournal();
        GoogleDMAHelper::SetDMAStatus(purposes, rule);

        const JournalEntry consent = Journal::Instance().Calls("firebaseAnalytics", "setConsent").at(0);
        std::string granted;
        for (const char* mode : {"adStorage", "analyticsStorage", "adPersonalization", "adUserData"}) {
            granted += consent.Argument(mode) == "granted" ? '1' : '0';
        }
        EXPECT_EQ(granted, outcome);
        EXPECT_EQ(Preferences::Instance().GetString("DmaResult"), outcome);
        EXPECT_THAT(AdjustOptions(), ElementsAre(Format(" eea=1 ad_personalization={0} ad_user_data={1}",
                                                        outcome[2], outcome[3])));
    }
}

// 1011 and 1111 both map to 1110, so after the restart the event is held back, while Firebase and
// Adjust are told again in the new run. Purpose text is padded with zeros to eleven digits in the
// event.
TEST_F(ConsentTest, TheEventIsSentOnlyWhenTheOutcomeChanges) {
    GoogleDMAHelper::SetDMAStatus("1011");
    EXPECT_THAT(Events(), ElementsAre("dma_gg purpose=10110000000 result=1110"));

    Restart();
    GoogleDMAHelper::SetDMAStatus("1111");
    EXPECT_THAT(Events(), IsEmpty());
    EXPECT_EQ(Calls("firebaseAnalytics", "setConsent").size(), 1U);
    EXPECT_EQ(AdjustOptions().size(), 1U);

    GoogleDMAHelper::SetDMAStatus("0");
    EXPECT_THAT(Events(), ElementsAre("dma_gg purpose=00000000000 result=0100"));
}

// With the third argument true, purposes that are empty or contain anything but 0 and 1 mean that
// the user is outside the area. Three such calls give one Adjust record, and Firebase is not told
// at all.
TEST_F(ConsentTest, AUserOutsideTheAreaIsReportedToAdjustOnce) {
    for (const char* purposes : {"", "10x1", " 1"}) {
        GoogleDMAHelper::SetDMAStatus(purposes, "", true);
    }
    EXPECT_EQ(GoogleDMAHelper::DmaResult(), "not_eea");
    EXPECT_THAT(AdjustOptions(), ElementsAre(" eea=0 ad_personalization=1 ad_user_data=1"));
    EXPECT_THAT(Calls("firebaseAnalytics"), IsEmpty());
}

} // namespace
} // namespace Kivo::Testing
