#include "desktop/standins/device_profile.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/preferences.h"
#include "sdk/foundation/backend/auth_requests.h"
#include "sdk/foundation/backend/device_info_upload_request.h"
#include "sdk/foundation/backend/event_config.h"
#include "sdk/foundation/backend/server_const.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "tests/sdk/support/backend_app_test.h"
#include "tests/support/http_server.h"
#include "tools/devserver/backend/localhost_certificate.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* Login = ServerConst::API_AUTH_SECRET;
constexpr const char* RenewToken = ServerConst::API_AUTH_RENEW_TOKEN;
constexpr const char* RenewFirebase = ServerConst::API_AUTH_RENEW_FIREBASE;
constexpr const char* Upload = ServerConst::API_DEVICE_UPLOAD;

/// A request of a game's own; without an address it cannot be built.
class PlainRequest final : public RequestBase {
public:
    explicit PlainRequest(std::string url) : _url(std::move(url)) {}
    std::string RequestURL() const override { return _url; }

private:
    std::optional<HttpRequest> CreateRequest() override {
        return _url.empty() ? std::nullopt : std::optional(CreatePost());
    }
    bool RequestSuccessCallBack(const std::string& /*response*/) override { return true; }

    std::string _url;
};

class BackendRequestTest : public BackendAppTest {
protected:
    template <class Request, class... Args>
    std::shared_ptr<Request> Make(Args... args) {
        const auto request = std::make_shared<Request>(args...);
        request->SetSuccessCallBack([this] { outcomes += "success "; });
        request->SetFailCallBack([this] { outcomes += "failure "; });
        return request;
    }

    /// The outcome of a single attempt.
    template <class Request>
    std::string TryOnce() {
        outcomes.clear();
        Make<Request>()->SetRetryTimes(1).Send();
        Play();
        return outcomes;
    }

    std::vector<double> Times(std::string_view path) const {
        std::vector<double> times;
        for (const Exchange& exchange : Exchanges(path)) {
            times.push_back(exchange.time.count());
        }
        return times;
    }

    static std::string StoredIdentity() {
        return Format("{0} {1} {2} {3} {4} {5}", VXMConfig::VXM_UID(), VXMConfig::VXM_UID_INT(),
                      VXMConfig::VXM_AUTH_TOKEN(), VXMConfig::FIREBASE_AUTH_TOKEN(),
                      VXMConfig::VXM_AUTH_TOKEN_TIME(), VXMConfig::VXM_FIREBASE_TOKEN_TIME());
    }

    std::string outcomes;
};

TEST_F(BackendRequestTest, ThreeAttemptsFiveSecondsApartEachTimeItIsSent) {
    ForceAnswer(Login, BackendAnswer{503});
    const auto request = Make<AuthUserRequest>();
    request->Send();
    Play(20s);
    EXPECT_EQ(outcomes, "failure ");
    const std::string url = ServerConst::GetFullUrl(std::string("/") + Login);
    EXPECT_THAT(LinesWith(url + " reqeust fail. /n [responseCode:503, result:ProtocolError, error:"),
                SizeIs(3));
    EXPECT_THAT(LinesWith("AuthUserRequest]::VXM " + url + " 请求超出重试次数限制，请求失败", LogType::Error),
                SizeIs(1));

    request->Send();
    Play(20s);
    EXPECT_EQ(outcomes, "failure failure ");
    EXPECT_THAT(Times(Login), ElementsAre(0, 5, 10, 20, 25, 30));
}

TEST_F(BackendRequestTest, AnEndlessRequestIsRebuiltForEachAttemptUntilItSucceeds) {
    ForceAnswer(Login, BackendAnswer{500});
    Make<AuthUserRequest>()->SetRetryTimes(0).SetRetryWaitSeconds(2).Send();
    Play(7s);
    VXMConfig::SetGOOGLE_ADID("late-adid");
    ForceAnswer(Login, std::nullopt);
    Play(7s);

    EXPECT_EQ(outcomes, "success ");
    EXPECT_THAT(Times(Login), ElementsAre(0, 2, 4, 6, 8));
    EXPECT_THAT(Exchanges(Login).back().request.body, testing::HasSubstr("late-adid"));
}

TEST_F(BackendRequestTest, ARequestThatCannotBeBuiltDoesNothing) {
    Make<PlainRequest>("")->Send();
    Play();
    EXPECT_EQ(outcomes, "");
    EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(BackendRequestTest, AStalledAnswerEndsAtTheTimeOutOrAtShutdown) {
    HttpServer server([](const HttpServer::Request&) {
        return HttpServer::Response{.body = "{}", .ending = HttpServer::Response::Ending::Stall};
    });
    Make<PlainRequest>(server.Url("/slow"))->SetRetryTimes(1).SetTimeOut(7).Send();
    Make<PlainRequest>(server.Url("/slow"))->SetRetryTimes(1).Send();
    ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == 2; }));
    clock->Advance(8s);
    ASSERT_TRUE(RunUntil([&] { return !outcomes.empty(); }));
    Stop();
    EXPECT_EQ(outcomes, "failure ");
}

TEST_F(BackendRequestTest, AnAnswerBeyondItsBoundIsAFailedAttempt) {
    using Ending = HttpServer::Response::Ending;
    for (const Ending ending : {Ending::Endless, Ending::HugeLength}) {
        HttpServer server([ending](const HttpServer::Request&) {
            return HttpServer::Response{.body = "{\"data\": {}}", .ending = ending};
        });
        outcomes.clear();
        ClearLog();
        Make<PlainRequest>(server.Url("/flood"))->Send();
        Play(20s);
        EXPECT_EQ(outcomes, "failure ");
        EXPECT_THAT(
            LinesWith("/flood reqeust fail. /n [responseCode:200, result:DataProcessingError, error:The "
                      "answer is longer than 65536 bytes]",
                      LogType::Error),
            SizeIs(3));
        EXPECT_THAT(server.Requests(), SizeIs(3));
    }
}

TEST_F(BackendRequestTest, AnUntrustedCertificateIsAFailedAttempt) {
    Files::Write(options.caFile, LocalhostCertificate().ToPem());
    EXPECT_EQ(TryOnce<AuthUserRequest>(), "failure ");
    EXPECT_TRUE(Logged("[responseCode:0, result:ConnectionError", LogType::Error));
    EXPECT_THAT(Exchanges(), IsEmpty());
}

TEST_F(BackendRequestTest, TheLoginSendsItsRecordsAndStoresTheAnswer) {
    DeviceProfile::Instance().Set("deviceInfo", "answer", "$de$A1$$CET$de_AT$AT");
    VXMConfig::SetFIREBASE_ID("instance");
    ForceAnswer(Login, BackendAnswer{.body = R"({"data":{"uid":"u-1","token":"tok-a","newUser":true,)"
                                             R"("uidInt":9007199254740993,"firebaseToken":"tok-f",)"
                                             R"("createdAtTimestamp":1797759005123}})"});
    ASSERT_EQ(TryOnce<AuthUserRequest>(), "success ");

    const BackendRequest sent = Exchanges(Login).at(0).request;
    EXPECT_EQ(sent.Header("X-APP-ID"), AppId);
    EXPECT_EQ(
        sent.Header("X-DEVICE-INFO"),
        "appIdentifier=com.kivo.default.product;appVersion=1.0.0;deviceType=android;deviceCountry=AT;"
        "appCountry=AT;locale=de_AT;language=de;timezone=CET;brand=;model=A1;androidId=d3f1c3a5ec12e7d0");
    EXPECT_EQ(sent.body, R"({"secret":"d3f1c3a5ec12e7d0","eventConfig":{"firebaseAppInstanceId":"instance",)"
                         R"("idfa":"no_support_for_android","adid":"not_set","gpsAdid":""}})");

    EXPECT_EQ(StoredIdentity(), "u-1 9007199254740993 tok-a tok-f 1797759005 1797759005");
    EXPECT_EQ(VXMConfig::USER_CREATED_TIMESTAMP(), "1797759005123");
    EXPECT_EQ(Preferences::Instance().GetString("VXM_UUID"), "6b697600-0000-0000-0000-000000000031");
    EXPECT_TRUE(VXMConfig::VXM_NEW_USER());
    EXPECT_TRUE(Logged("uid: u-1, token: , newUser: True, uidInt: 9007199254740993, firebaseToken: , "));
    StopAndExpectNoSecretLogged();
}

TEST_F(BackendRequestTest, TheUploadSendsEveryFieldAndLogsNoSecretThatIsEchoed) {
    DeviceProfile::Instance().Set("deviceInfo", "answer", "Acme$de$A1$$CET$de_AT$AT");
    ASSERT_EQ(TryOnce<AuthUserRequest>(), "success ");
    VXMConfig::SetFIREBASE_PUSH_TOKEN("tok-push");
    Make<DeviceInfoUploadRequest>()->SetPushEnabled(false).Send();
    Play();

    const std::string body = Exchanges(Upload).at(0).request.body;
    EXPECT_EQ(
        body,
        R"({"pushNotificationEnable":false,"deviceId":"d3f1c3a5ec12e7d0","uid":"dev-000001",)"
        R"("androidId":"d3f1c3a5ec12e7d0","appCountry":"AT","deviceCountry":"AT","language":"de",)"
        R"("locale":"de_AT","deviceToken":"tok-push","deviceType":"android","pushType":"FCM",)"
        R"("appIdentifier":"com.kivo.default.product","appVersion":"1.0.0","brand":"Acme","model":"A1",)"
        R"("timezone":"CET","firebaseAppInstanceId":"","idfa":"no_support_for_android","adid":"not_set",)"
        R"("gpsAdid":"","userUuid":"6b697600-0000-0000-0000-303030303031"})");
    EXPECT_TRUE(VXMConfig::IS_UPLOAD_DEVICE_SUCCESS());
    EXPECT_TRUE(Logged("Send DeviceData:pushNotificationEnable: False, deviceId: , uid: dev-000001, "));

    for (const std::string& answer : {body, body.substr(1), std::string()}) {
        ForceAnswer(Upload, BackendAnswer{.body = answer});
        EXPECT_EQ(TryOnce<DeviceInfoUploadRequest>(), "success ");
    }
    StopAndExpectNoSecretLogged();
}

TEST_F(BackendRequestTest, AnAnswerWithoutUsableDataIsAFailedAttemptThatStoresNothing) {
    ASSERT_EQ(TryOnce<AuthUserRequest>(), "success ");
    const std::string before = StoredIdentity();
    clock->Advance(1min);

    const std::string answers[] = {
        "",
        "<html>Sign in to this Wi-Fi</html>",
        "\xff\xfe",
        std::string(100'000, '['),
        "[]",
        "{}",
        R"({"data":null})",
        R"({"data":7})",
        R"({"data":{"uid":"u-2","token":"","firebaseToken":""}})",
        R"({"data":{"uid":"u-2","token":"tok-cut","firebaseToken":"tok-short)",
        R"({"data":{"uid":"u-2","token":"tok-a","firebaseToken":"tok-f","uidInt":"tok-a"}})",
    };
    for (const std::string& answer : answers) {
        SCOPED_TRACE(answer.substr(0, 90));
        for (const char* path : {Login, RenewToken, RenewFirebase}) {
            ForceAnswer(path, BackendAnswer{.body = answer});
        }
        EXPECT_EQ(TryOnce<AuthUserRequest>(), "failure ");
        EXPECT_EQ(TryOnce<RefreshTokenRequest>(), "failure ");
        EXPECT_EQ(TryOnce<RefreshFirebaseTokenRequest>(), "failure ");
        EXPECT_EQ(StoredIdentity(), before);
    }

    ForceAnswer(Login, BackendAnswer{.body = R"({"data":{"token":"tok-a","firebaseToken":"tok-f"}})"});
    EXPECT_EQ(TryOnce<AuthUserRequest>(), "failure ");
    EXPECT_EQ(StoredIdentity(), before);
    StopAndExpectNoSecretLogged();
}

TEST_F(BackendRequestTest, ALoginWithoutAFirebaseTokenLeavesThatTokenExpired) {
    ForceAnswer(Login, BackendAnswer{.body = R"({"data":{"uid":"u-1","token":"tok-a"}})"});
    EXPECT_EQ(TryOnce<AuthUserRequest>(), "success ");
    EXPECT_EQ(StoredIdentity(), "u-1 0 tok-a  1797759005 0");
}

TEST_F(BackendRequestTest, EventConfigEscapesItsValues) {
    VXMConfig::SetGOOGLE_ADID("a\",\"secret\":\"\\\n");
    const auto fields = FromJson<ValueMap>(EventConfig::BuildJson());
    EXPECT_THAT(fields, SizeIs(4));
    EXPECT_EQ(*fields.Find("gpsAdid"), Value(VXMConfig::GOOGLE_ADID()));
}

} // namespace
} // namespace Kivo::Testing
