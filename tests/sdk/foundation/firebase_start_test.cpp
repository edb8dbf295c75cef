#include "desktop/standins/device_profile.h"
#include "desktop/standins/journal.h"
#include "platform/engine/core/device.h"
#include "platform/engine/data/format.h"
#include "platform/services/services.h"
#include "sdk/foundation/backend/server_const.h"
#include "sdk/foundation/firebase/firebase_util.h"
#include "sdk/foundation/firebase/login_chain.h"
#include "sdk/foundation/helpers/time_util.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "tests/sdk/support/backend_app_test.h"

namespace Kivo::Testing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::UnorderedElementsAre;

constexpr const char* Login = ServerConst::API_AUTH_SECRET;
constexpr const char* RenewToken = ServerConst::API_AUTH_RENEW_TOKEN;
constexpr const char* RenewFirebase = ServerConst::API_AUTH_RENEW_FIREBASE;
constexpr const char* Upload = ServerConst::API_DEVICE_UPLOAD;

class FirebaseStartTest : public BackendAppTest {
protected:
    void OnStarted() override {
        BackendAppTest::OnStarted();
        reports.clear();
        _exchangesSeen = Exchanges().size();
        LoginEvents::UserIdReceived() += [this](const std::string& uid) { Report("analytics user " + uid); };
        LoginEvents::SignUpMethodKnown() +=
            [this](const std::string& method) { Report("sign-up " + method); };
    }

    void Init() {
        FirebaseUtil::Init([this](bool ready) { Report(Format("check {0}", ready)); },
                           [this](const std::string& id) { Report("instance " + id); },
                           [this](bool known) { Report(Format("uid {0}", known)); },
                           [this](bool success, const std::optional<FirebaseUser>& user) {
                               Report(Format("login {0} {1}", success, user ? user->userId : "-"));
                           });
    }

    void Report(std::string report) { reports.push_back(std::move(report)); }

    /// A user whose tokens are fresh, but whom Firebase has not signed in.
    static void StoreUser() {
        VXMConfig::SetVXM_UID("u-1");
        VXMConfig::SetVXM_AUTH_TOKEN("tok-a");
        VXMConfig::SetFIREBASE_AUTH_TOKEN("tok-f");
        VXMConfig::SetVXM_AUTH_TOKEN_TIME(TimeUtil::GetCurrentTimeStampSecond());
        VXMConfig::SetVXM_FIREBASE_TOKEN_TIME(TimeUtil::GetCurrentTimeStampSecond());
    }

    static void SetProfile(std::string_view json) { DeviceProfile::Instance().Load(json); }
    static void SetOnline(bool online) {
        Device::SetReachability(online ? NetworkReachability::LocalNetwork
                                       : NetworkReachability::NotReachable);
    }
    static std::size_t Calls(std::string_view service, std::string_view call = "") {
        return Journal::Instance().Calls(service, call).size();
    }

    /// The paths of the requests of this start that the back end accepted.
    std::vector<std::string> Accepted() const {
        const std::vector<Exchange> exchanges = Exchanges();
        std::vector<std::string> paths;
        for (std::size_t index = _exchangesSeen; index < exchanges.size(); ++index) {
            if (exchanges[index].answer.status == 200) {
                paths.push_back(exchanges[index].request.path);
            }
        }
        return paths;
    }

    /// Plays, and returns the second at which each line with the text was logged.
    std::vector<int> SecondsOfLines(std::string_view text, int duration) {
        ClearLog();
        std::vector<int> seconds;
        for (int second = 0; second <= duration; ++second) {
            Play(second == 0 ? 0s : 1s);
            seconds.resize(LinesWith(text).size(), second);
        }
        return seconds;
    }

    std::vector<std::string> reports;

private:
    std::size_t _exchangesSeen = 0;
};

TEST_F(FirebaseStartTest, AnInstallLogsInOnceAndLaterRenewsItsTokensWithoutLoggingASecret) {
    Init();
    Play(10s);
    EXPECT_THAT(Accepted(), ElementsAre(Login, Upload));
    EXPECT_THAT(reports,
                ElementsAre("check True", "instance stand-in-instance-id", "analytics user dev-000001",
                            "uid True", "login True stand-in-user", "sign-up google"));
    EXPECT_TRUE(VXMConfig::VXM_NEW_USER());
    EXPECT_TRUE(VXMConfig::IS_UPLOAD_DEVICE_SUCCESS());
    EXPECT_EQ(VXMConfig::FIREBASE_ID(), "stand-in-instance-id");
    const std::string accessToken = VXMConfig::VXM_AUTH_TOKEN();
    const std::string firebaseToken = VXMConfig::FIREBASE_AUTH_TOKEN();
    ExpectNoTokenReceived();

    Restart();
    Init();
    Play(10s);
    EXPECT_THAT(Accepted(), ElementsAre(Upload));
    EXPECT_THAT(reports, ElementsAre("uid True", "login True stand-in-user", "check True",
                                     "instance stand-in-instance-id"));
    EXPECT_EQ(Calls("auth"), 0U);
    EXPECT_EQ(Journal::Instance().Calls("crashlytics", "setUserId").at(0).Argument("userId"), "dev-000001");
    EXPECT_FALSE(VXMConfig::VXM_NEW_USER());

    // Now, because a start a week later deletes these log files.
    StopAndExpectNoSecretLogged();
    StopBackend();
    clock->Advance(7 * 24h);
    StartBackend();
    Start();
    Init();
    Play();
    EXPECT_THAT(Accepted(), UnorderedElementsAre(RenewToken, RenewFirebase, Upload));
    EXPECT_THAT(reports, Contains("login True stand-in-user"));
    EXPECT_NE(VXMConfig::VXM_AUTH_TOKEN(), accessToken);
    EXPECT_NE(VXMConfig::FIREBASE_AUTH_TOKEN(), firebaseToken);
    EXPECT_EQ(VXMConfig::VXM_AUTH_TOKEN_TIME(), TimeUtil::GetCurrentTimeStampSecond());
    EXPECT_EQ(VXMConfig::VXM_FIREBASE_TOKEN_TIME(), TimeUtil::GetCurrentTimeStampSecond());

    EXPECT_THAT(Lines(LogType::Error), IsEmpty());
    StopAndExpectNoSecretLogged();
}

TEST_F(FirebaseStartTest, TheLoginGoesOnUntilTheBackEndIsUpAndAnswersSense) {
    StopBackend();
    Init();
    EXPECT_THAT(SecondsOfLines("provider/secret reqeust fail", 22), ElementsAre(0, 5, 10, 15, 20));

    ForceAnswer(Login, BackendAnswer{.body = "{}"});
    StartBackend();
    Play(5s);
    EXPECT_THAT(Exchanges(Login), SizeIs(1));
    EXPECT_THAT(reports, Not(Contains("uid True")));

    ForceAnswer(Login, std::nullopt);
    Play(10s);
    EXPECT_THAT(reports, Contains("login True stand-in-user"));
    EXPECT_TRUE(VXMConfig::IS_UPLOAD_DEVICE_SUCCESS());
}

TEST_F(FirebaseStartTest, ACheckThatDoesNotPassReportsFalseAndStartsNothing) {
    for (const char* profile :
         {R"({"firebase": {"available": false}})", R"({"firebase": {"checkDependencies": "fail"}})",
          R"({"firebase": {"checkDependencies": "cancel"}})"}) {
        SCOPED_TRACE(profile);
        Restart();
        ClearLog();
        SetProfile(profile);
        Init();
        Play();
        FirebaseUtil::LogMessage("dropped");
        EXPECT_THAT(reports, ElementsAre("check False"));
        EXPECT_THAT(
            Lines(LogType::Error),
            ElementsAre("[[Firebase]]::Could not resolve all Firebase dependencies: UnavailableOther"));
        EXPECT_FALSE(FirebaseUtil::IsReady());
        EXPECT_EQ(Calls(""), Calls("firebase"));
        EXPECT_THAT(Exchanges(), IsEmpty());
    }
}

TEST_F(FirebaseStartTest, ListenersThatThrowCostNeitherTheLoginNorTheReport) {
    const auto fail = [](auto&&...) { throw std::runtime_error("from the game"); };
    FirebaseUtil::OnSetDefaultParams() += fail;
    LoginEvents::UserIdReceived() += fail;
    FirebaseUtil::Init([this](bool) { Report("check"); }, fail, fail, fail);
    Play();
    EXPECT_THAT(reports, ElementsAre("check", "analytics user dev-000001", "sign-up google"));
    EXPECT_THAT(LinesWith("from the game", LogType::Exception), SizeIs(5));
    EXPECT_TRUE(
        Logged("FirebaseUtil::OnSetDefaultParams: std::runtime_error: from the game", LogType::Exception));
}

TEST_F(FirebaseStartTest, AFailedInstanceIdQueryPassesEmptyTextOn) {
    VXMConfig::SetFIREBASE_ID("earlier");
    SetProfile(R"({"firebaseAnalytics": {"getInstanceId": "fail"}})");
    Init();
    Play();
    EXPECT_THAT(reports, Contains("instance "));
    EXPECT_TRUE(Logged("[SDK] --- Fetch FirebaseID failed on start!", LogType::Error));
    EXPECT_EQ(VXMConfig::FIREBASE_ID(), "earlier");
}

TEST_F(FirebaseStartTest, TheSignInWaitsForTheFirebaseRenewalButNotForTheOther) {
    StoreUser();
    VXMConfig::SetVXM_AUTH_TOKEN_TIME(TimeUtil::GetCurrentTimeStampSecond() - 604800);
    VXMConfig::SetVXM_FIREBASE_TOKEN_TIME(TimeUtil::GetCurrentTimeStampSecond() - 3600);
    Init();
    Play(21s);
    EXPECT_THAT(Exchanges(RenewToken), SizeIs(3));
    EXPECT_THAT(Exchanges(RenewFirebase), SizeIs(5));
    EXPECT_EQ(Calls("auth"), 0U);

    ForceAnswer(RenewFirebase, BackendAnswer{.body = R"({"data":{"firebaseToken":"tok-new"}})"});
    Play(10s);
    EXPECT_THAT(reports, Contains("login True stand-in-user"));
    EXPECT_THAT(Exchanges(RenewToken), SizeIs(4));
}

TEST_F(FirebaseStartTest, OfflineTheSignInWaitsLongerEachTimeUpToAMinute) {
    StoreUser();
    SetOnline(false);
    Init();
    EXPECT_THAT(SecondsOfLines("[Auth] Firebase Token:", 280),
                ElementsAre(0, 10, 30, 60, 100, 150, 210, 270));
    SetOnline(true);
    Play(50s);
    EXPECT_THAT(reports, Contains("login True stand-in-user"));
}

TEST_F(FirebaseStartTest, ASignInErrorIsRetriedAtTheSamePace) {
    StoreUser();
    SetProfile(R"({"auth": {"signIn": "fail"}})");
    Init();
    EXPECT_THAT(SecondsOfLines("SignInWithCustomTokenAsync encountered an error: ", 31),
                ElementsAre(0, 10, 20, 30));

    SetProfile(R"({"auth": {"signIn": "ok", "userId": ""}})");
    reports.clear();
    Play(30s);
    EXPECT_THAT(reports, ElementsAre("login False -", "sign-up google"));
}

TEST_F(FirebaseStartTest, WithoutRetryAFailedSignInIsReported) {
    SetProfile(R"({"auth": {"signIn": "cancel"}})");
    LoginChain& chain = Slot<LoginChain>();
    chain.SetHandlers({}, [this](bool success, const auto&) { Report(Format("{0}", success)); });
    Tasks::Start(chain.SignIn("", false));
    Tasks::Start(chain.SignIn("tok-f", false));
    Play(20s);
    EXPECT_THAT(reports, ElementsAre("False", "False"));
    EXPECT_EQ(Calls("auth"), 1U);
}

TEST_F(FirebaseStartTest, ThePushTokenIsAskedForEveryTenSecondsUntilThereIsOne) {
    VXMConfig::SetFIREBASE_PUSH_TOKEN("tok-stored");
    ForceAnswer(Upload, BackendAnswer{});
    SetOnline(false);
    FirebaseUtil::StartFetchFcmToken();
    Play(9s);
    EXPECT_EQ(Calls("messaging"), 0U);

    SetOnline(true);
    for (const char* profile :
         {R"({"messaging": {"getToken": "fail"}})", R"({"messaging": {"getToken": "ok", "token": ""}})",
          R"({"messaging": {"token": "tok-new"}})", "{}"}) {
        SetProfile(profile);
        Play(10s);
    }
    EXPECT_EQ(Calls("messaging"), 3U);
    const std::vector<Exchange> uploads = Exchanges(Upload);
    ASSERT_THAT(uploads, SizeIs(2));
    EXPECT_EQ(uploads[0].time, 20s);
    EXPECT_THAT(uploads[0].request.body, testing::HasSubstr("tok-stored"));
    EXPECT_THAT(uploads[1].request.body, testing::HasSubstr("tok-new"));
}

TEST_F(FirebaseStartTest, ASecondInitDoublesNeitherTheHandlersNorTheTokenFetch) {
    FirebaseUtil::SetAutoFetchFcmToken(false);
    Init();
    Play();
    EXPECT_EQ(Calls("messaging"), 0U);

    FirebaseUtil::SetAutoFetchFcmToken(true);
    Init();
    EXPECT_TRUE(FirebaseUtil::IsFirebaseInitialized());
    EXPECT_FALSE(FirebaseUtil::IsReady());
    FirebaseUtil::StartFetchFcmToken();
    Play();
    IFirebaseMessaging& messaging = Services::Get<IFirebaseMessaging>();
    messaging.MessageReceived().Invoke(messaging, {"news", {{"to", VXMConfig::FIREBASE_PUSH_TOKEN()}}});

    EXPECT_EQ(Calls("messaging"), 1U);
    EXPECT_THAT(LinesWith("Received:"),
                ElementsAre("[Firebase] --- OnTokenReceived:",
                            R"([Firebase] --- OnMessageReceived:from: news, data: {"to":"***"})"));
}

TEST_F(FirebaseStartTest, TheUploadWaitsDoubleAndNeverOverflow) {
    FirebaseUtil::StartFetchFcmToken();
    // Each round is three attempts, ten seconds in all.
    EXPECT_THAT(SecondsOfLines(" --- UploadDeviceInfo ---", 44), ElementsAre(0, 12, 26, 44));

    SetOnline(false);
    Play(10s);
    constexpr Seconds LongestWait{1 << 30};
    for (int exponent = 4; exponent < 34; ++exponent) {
        clock->Advance(std::min(Seconds(std::int64_t{1} << exponent), LongestWait));
        Frames();
    }
    SetOnline(true);
    EXPECT_THAT(SecondsOfLines(" --- UploadDeviceInfo ---", 2), IsEmpty());
    clock->Advance(LongestWait);
    EXPECT_THAT(SecondsOfLines(" --- UploadDeviceInfo ---", 0), SizeIs(1));
}

} // namespace
} // namespace Kivo::Testing
