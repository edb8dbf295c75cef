#include "desktop/standins/device_profile.h"
#include "desktop/standins/install.h"
#include "desktop/standins/journal.h"
#include "platform/services/firebase/remote_config.h"
#include "platform/services/services.h"
#include "sdk/foundation/facebook/fb_service.h"
#include "sdk/foundation/firebase/firebase_util.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

struct Score {
    std::int32_t points = 0;
};

// The wrappers' templates find this overload through the namespace of Score, so the two must stay
// together. A "points" that holds text such as "many" makes the conversion fail, which the
// Firestore failure test relies on.
void ReadJson(const Json& json, Score& score) {
    ReadMember(json, "points", score.points);
}

void WriteJson(Json& json, const Score& score) {
    WriteMember(json, "points", score.points);
}

class ServiceWrapperTest : public AppTest {
protected:
    void OnStarted() override {
        InstallStandIns();
        Journal::Instance().Keep();
    }

    /// Each call of a service as "CALL ARGUMENTS".
    static std::vector<std::string> Calls(std::string_view service) {
        // Name and arguments are joined into one text, so an ElementsAre over the list checks
        // calls, arguments and order at once. A call without arguments reads "init {}".
        std::vector<std::string> calls;
        for (const JournalEntry& entry : Journal::Instance().Calls(service)) {
            calls.push_back(entry.call + " " + entry.arguments.ToJson());
        }
        return calls;
    }

    std::vector<std::string> results;
    // Failure reasons go into the same list as results, so a test also notices a failure it did
    // not expect.
    const FirebaseUtil::FailCallback onFail = [this](const std::string& why) { results.push_back(why); };
};

TEST_F(ServiceWrapperTest, TheRemoteFetchIsRetriedEveryTenSecondsUntilItSucceeds) {
    DeviceProfile::Instance().Load(R"({"remoteConfig": {"fetch": "fail", "values": {"lives": "5"}}})");
    FirebaseUtil::OnSetDefaultParams() += [](ValueMap& defaults) { defaults.Set("lives", 3); };
    FirebaseUtil::OnFetchRemoteSuccess() += [this] { results.emplace_back("fetched"); };
    FirebaseUtil::InitRemoteConfig();
    // Tries fall at 0, 10 and 20 seconds, which makes three failures within 25. Until a fetch
    // succeeds, the default of 3 answers for "lives".
    Advance(25s);
    EXPECT_THAT(LinesWith("Firebase RemoteConfig Fetch Failure", LogType::Error), SizeIs(3));
    EXPECT_FALSE(FirebaseUtil::IsFetchSuccess());
    EXPECT_EQ(FirebaseUtil::GetRemoteLongValue("lives"), 3);

    DeviceProfile::Instance().Set("remoteConfig", "fetch", "ok");
    // The next try is due at 30 seconds, five seconds into this wait. The wait runs on to 50, so a
    // retry that went on after the success would add a second "fetched".
    Advance(25s);
    EXPECT_THAT(results, ElementsAre("fetched"));
    EXPECT_TRUE(FirebaseUtil::IsFetchSuccess());
    EXPECT_EQ(FirebaseUtil::GetRemoteLongValue("lives"), 5);
}

TEST_F(ServiceWrapperTest, UnreadableRemoteValuesGiveTheirFallbacks) {
    DeviceProfile::Instance().Load(R"({"remoteConfig": {"values": {"lives": "2.5", "big": "4294967296",
        "speed": "nan", "flag": "true", "best": "", "broken": "{"}}})");
    FirebaseUtil::AppendDefaultValue("lives", 3);
    FirebaseUtil::AppendDefaultValue("speed", 1.5F);
    FirebaseUtil::AppendDefaultValue("best", R"({"points": 9})");
    FirebaseUtil::InitRemoteConfig();
    Frames(5);

    // "2.5" is no whole number, so the default 3 answers, while the float read below accepts the
    // same text. "big" is 2^32, one more than 32 bits can hold, and has no default, so it gives 0.
    EXPECT_EQ(FirebaseUtil::GetRemoteIntValue("lives"), 3);
    EXPECT_EQ(FirebaseUtil::GetRemoteIntValue("big"), 0);
    EXPECT_EQ(FirebaseUtil::GetRemoteFloatValue("lives"), 2.5F);
    EXPECT_EQ(FirebaseUtil::GetRemoteFloatValue("speed"), 1.5F);
    EXPECT_EQ(FirebaseUtil::GetRemoteDoubleValue("broken"), 0);
    EXPECT_TRUE(FirebaseUtil::GetRemoteBooleanValue("flag"));
    EXPECT_FALSE(FirebaseUtil::GetRemoteBooleanValue("unknown"));
    EXPECT_TRUE(FirebaseUtil::HasRemoteKey("flag"));
    EXPECT_FALSE(FirebaseUtil::HasRemoteKey("unknown"));
    // The 9 comes from the default, which is JSON text and goes through the same ReadJson as a
    // fetched value.
    EXPECT_EQ(FirebaseUtil::GetRemoteConfig<Score>("best").value().points, 9);
    EXPECT_FALSE(FirebaseUtil::GetRemoteConfig<Score>("unknown"));
    // A key nobody knows gives an empty optional, but text that is not valid JSON throws, so
    // callers have to handle both.
    EXPECT_THROW(FirebaseUtil::GetRemoteConfig<Score>("broken"), JsonError);

    // With the service taken away, the defaults appended above must still answer.
    Services::Provide<IFirebaseRemoteConfig>(nullptr);
    EXPECT_EQ(FirebaseUtil::GetRemoteIntValue("lives"), 3);
}

TEST_F(ServiceWrapperTest, FirestoreReadsBackWhatWasWritten) {
    FirebaseUtil::FireStore_SetDocument("scores", Score{1});
    FirebaseUtil::FireStore_SetData("scores", "me", Score{2});
    // Merge keeps the "points" already stored and adds "name" behind it, hence the order of the
    // fields in the expected text.
    FirebaseUtil::FireStore_SetData("scores", "me", {{"name", "Ada"}}, FirestoreSetOptions::Merge);
    FirebaseUtil::FireStore_UpdateData("scores", "me", "points", 3);
    // Updating a document that does not exist must not create it: the collection read below finds
    // two scores and no 4.
    FirebaseUtil::FireStore_UpdateData("scores", "nobody", {{"points", 4}});

    FirebaseUtil::FireStore_GetDocumentData(
        "scores", "me", [this](const ValueMap& fields) { results.push_back(fields.ToJson()); }, onFail);
    FirebaseUtil::FireStore_GetCollections<Score>("scores", [this](const std::vector<Score>& scores) {
        results.push_back(JsonParser::ToJson(scores));
    });
    Frames(2);
    EXPECT_THAT(results, ElementsAre(R"({"points":3,"name":"Ada"})", R"([{"points":1},{"points":3}])"));
}

TEST_F(ServiceWrapperTest, FirestoreReadsSayWhyTheyFailed) {
    // The generic parameter lets one callback serve reads that deliver a field map, a Score or a
    // list of scores.
    const auto unexpected = [](const auto&) { FAIL() << "The read succeeded"; };
    FirebaseUtil::FireStore_SetData("scores", "odd", {{"points", "many"}});
    FirebaseUtil::FireStore_GetDocumentData<Score>("scores", "nobody", unexpected, onFail);
    FirebaseUtil::FireStore_GetDocumentData<Score>("scores", "odd", unexpected, onFail);
    // One document that cannot be converted fails the read of the whole collection; no partial
    // list is delivered.
    FirebaseUtil::FireStore_GetCollections<Score>("scores", unexpected, onFail);
    FirebaseUtil::FireStore_GetDocumentData<Score>("scores", "", unexpected, onFail);
    // The switch comes after four reads were issued but before a frame runs. Those four still end
    // as they would have, so only the last read is canceled.
    DeviceProfile::Instance().Set("firestore", "getDocument", "cancel");
    FirebaseUtil::FireStore_GetDocumentData("scores", "odd", unexpected, onFail);
    Frames(2);

    // Five reads give four reasons: the one refused with "needs a name" is only logged and never
    // reaches onFail.
    EXPECT_THAT(results, ElementsAre("no document exist", "conver to is null", "conver to is null",
                                     HasSubstr("canceled")));
    EXPECT_THAT(Lines(LogType::Error), ElementsAre(HasSubstr("needs a name"), HasSubstr("canceled")));
}

TEST_F(ServiceWrapperTest, FacebookStartsOnceAndTakesEventsFromThenOn) {
    FBService::Instance()->StartService([] { FBService::LogEvent("ready", 2.5F); });
    // Only the first start counts. This callback never runs, so "second start" appears neither as
    // an event nor as a third error.
    FBService::Instance()->StartService([] { FBService::LogEvent("second start"); });
    // Start-up has not finished before the frames below, so this event and the purchase after it
    // are each logged as an error and dropped, not queued for later.
    FBService::LogEvent("too early");
    FBService::LogPurchase(1, "EUR");
    Frames(2);
    FBService::LogPurchase(0.5F, "");

    EXPECT_THAT(LinesWith("[FB] FB is not initialized", LogType::Error), SizeIs(2));
    // The order matters here: both collection settings have to reach the service before the first
    // event does.
    EXPECT_THAT(Calls("facebook"), ElementsAre("init {}", "activateApp {}",
                                               R"(setAdvertiserIdCollectionEnabled {"enabled":true})",
                                               R"(setAutoLogAppEventsEnabled {"enabled":false})",
                                               R"(logEvent {"name":"ready","valueToSum":2.5})",
                                               R"(logPurchase {"amount":0.5,"currency":"USD"})"));
}

} // namespace
} // namespace Kivo::Testing
