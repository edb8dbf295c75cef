#include "tools/devserver/backend/backend_server.h"

#include "platform/engine/data/files.h"
#include "platform/engine/data/json.h"
#include "platform/engine/data/text.h"
#include "platform/engine/net/http.h"
#include "platform/package/format/signing.h"
#include "tests/support/app_test.h"
#include "tests/support/process.h"

namespace Kivo::Testing {
namespace {

using testing::HasSubstr;
using testing::Not;

using Headers = std::map<std::string, std::string>;

constexpr const char* Login = "auth/api/v1/tokens/provider/secret";
constexpr const char* RenewToken = "auth/api/v1/renewals/token";
constexpr const char* RenewFirebase = "auth/api/v1/renewals/firebase";
constexpr const char* Upload = "device/api/v1/devices";

BackendRequest Request(std::string path, Headers headers, std::string body = "") {
    headers.insert(
        {{"content-type", "application/json"}, {"x-app-id", "app"}, {"x-device-info", "model=A1"}});
    return {std::move(path), std::move(headers), std::move(body)};
}

/// The fields of the answer's "data".
Headers LogIn(BackendApi& api, const std::string& secret) {
    const BackendAnswer answer = api.Handle(Request(Login, {}, R"({"secret":")" + secret + R"("})"));
    return FromJson<std::map<std::string, Headers>>(answer.body).at("data");
}

TEST(BackendApi, ChecksHeadersBodiesAndTokens) {
    const TempFolder folder;
    BackendApi api(folder / "accounts.json");
    const Headers ada = LogIn(api, "ada");
    const Headers bob = LogIn(api, "bob");
    const Headers asAda{{"x-uid", ada.at("uid")}, {"x-access-token", ada.at("token")}};
    const Headers posingAsAda{{"x-uid", ada.at("uid")}, {"x-access-token", bob.at("token")}};
    const std::string device = R"({"uid":")" + ada.at("uid") + R"("})";
    const std::string secret = R"({"secret":"ada"})";

    const std::pair<BackendRequest, int> cases[] = {
        {Request(RenewToken, asAda), 200},
        {Request(RenewFirebase, asAda), 200},
        {Request(Upload, asAda, device), 200},
        {Request(RenewToken, posingAsAda), 401},
        {Request(RenewFirebase, {{"x-uid", ada.at("uid")}, {"x-access-token", ada.at("firebaseToken")}}),
         401},
        {Request(Upload, posingAsAda, device), 401},
        {Request(Upload, {}, device), 401},
        {Request(RenewToken, {{"x-access-token", ada.at("token")}}), 400},
        {Request(Login, {{"content-type", "text/plain"}}, secret), 400},
        {Request(Login, {{"x-app-id", ""}}, secret), 400},
        {Request(Login, {{"x-device-info", ""}}, secret), 400},
        {Request(Login, {}, "{}"), 400},
        {Request(Login, {}, "\xff["), 400},
        {Request("elsewhere", asAda), 404},
    };
    for (const auto& [request, status] : cases) {
        EXPECT_EQ(api.Handle(request).status, status)
            << request.path << testing::PrintToString(request.headers);
    }
}

TEST(BackendApi, KnowsItsUsersAfterARestartWithoutStoringTheirSecrets) {
    const TempFolder folder;
    BackendApi before(folder / "accounts.json");
    const Headers first = LogIn(before, "the-secret");

    BackendApi after(folder / "accounts.json");
    const Headers again = LogIn(after, "the-secret");
    EXPECT_EQ(first.at("newUser"), "true");
    EXPECT_EQ(again.at("newUser"), "false");
    EXPECT_EQ(again.at("uid"), first.at("uid"));
    EXPECT_NE(LogIn(after, "another").at("uid"), first.at("uid"));
    EXPECT_THAT(Files::Read(folder / "accounts.json").value(),
                Not(testing::AnyOf(HasSubstr("the-secret"), HasSubstr(first.at("token")))));
}

TEST(BackendServer, WritesItsCertificateOnlyToANewFileOrOverACertificate) {
    const TempFolder folder;
    const std::filesystem::path certificate = folder / "ca.pem";
    BackendServer({.caFile = certificate});
    const std::string first = Files::Read(certificate).value();
    BackendServer({.caFile = certificate});
    EXPECT_NE(Files::Read(certificate), first);

    SigningKey::Generate().Save(folder / "release.key");
    Files::Write(folder / "notes.pem", "notes\n" + first);
    Files::Write(folder / "empty.pem", "");
    std::filesystem::create_directory(folder / "folder");
    for (const char* name : {"release.key", "notes.pem", "empty.pem", "folder"}) {
        const std::optional<std::string> before = Files::Read(folder / name);
        EXPECT_THAT(
            [&] { BackendServer({.caFile = folder / name}); },
            testing::ThrowsMessage<std::runtime_error>(HasSubstr("is neither a new file nor a certificate")))
            << name;
        EXPECT_EQ(Files::Read(folder / name), before) << name;
        EXPECT_FALSE(std::filesystem::exists(folder / (std::string(name) + ".tmp"))) << name;
    }
}

class BackendServerTest : public AppTest {};

TEST_F(BackendServerTest, TheProgramServesHttpsAndWritesOnlyItsCertificate) {
    options.caFile = folder / "backend" / "ca.pem";
    Process server("bin/kivo-devserver", {"--ca", options.caFile, "--api-port", "0"});
    ASSERT_TRUE(server.WaitFor("\n")) << server.Output();
    const std::string address(Text::Trim(Text::ReplaceAll(server.Output(), "backend:", "")));
    const std::string certificate = Files::Read(options.caFile).value();
    EXPECT_THAT(certificate, Not(HasSubstr("PRIVATE KEY")));

    const int port = Text::Parse<int>(Text::Split(address, ':').back()).value();
    EXPECT_THROW(BackendServer({.port = port, .caFile = options.caFile}), std::runtime_error);
    EXPECT_EQ(Files::Read(options.caFile), certificate);

    Restart();
    EXPECT_EQ(HttpClient().Perform({.url = address + "/" + Login, .method = HttpMethod::Post}).responseCode,
              400);
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
    EXPECT_THAT(server.Output(), HasSubstr(std::string("400 POST /") + Login));
}

} // namespace
} // namespace Kivo::Testing
