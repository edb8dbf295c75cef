/*
 * Tests the development backend at three levels: BackendApi by direct calls, BackendServer as an
 * object in this process, and kivo-devserver as a child process. The first level covers statuses
 * and accounts, the other two mainly which certificate files a server may write and that a refused
 * start leaves files as they were. Helpers build requests with valid default headers and
 * certificates from a foreign source. Each test works in a temporary folder, so accounts and lock
 * files do not carry over.
 */
#include "tools/devserver/backend/backend_server.h"

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include "platform/engine/data/files.h"
#include "platform/engine/data/json.h"
#include "platform/engine/data/text.h"
#include "platform/engine/net/http.h"
#include "platform/package/format/signing.h"
#include "tests/support/app_test.h"
#include "tests/support/process.h"
#include "tools/devserver/backend/localhost_certificate.h"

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
    // A map's insert leaves existing keys alone, so the caller's headers win over these defaults.
    // That is how a case sends a wrong content type or an empty "x-app-id".
    headers.insert(
        {{"content-type", "application/json"}, {"x-app-id", "app"}, {"x-device-info", "model=A1"}});
    return {std::move(path), std::move(headers), std::move(body)};
}

/// The fields of the answer's "data".
Headers LogIn(BackendApi& api, const std::string& secret) {
    const BackendAnswer answer = api.Handle(Request(Login, {}, R"({"secret":")" + secret + R"("})"));
    // Throws when the answer has no "data", so a failed login ends the test here and not at a
    // later lookup.
    return FromJson<std::map<std::string, Headers>>(answer.body).at("data");
}

TEST(BackendApi, ChecksHeadersBodiesAndTokens) {
    const TempFolder folder;
    BackendApi api(folder / "accounts.json");
    const Headers ada = LogIn(api, "ada");
    const Headers bob = LogIn(api, "bob");
    const Headers asAda{{"x-uid", ada.at("uid")}, {"x-access-token", ada.at("token")}};
    // A valid token with another user's uid: the API has to compare the two, not just recognise
    // the token.
    const Headers posingAsAda{{"x-uid", ada.at("uid")}, {"x-access-token", bob.at("token")}};
    const std::string device = R"({"uid":")" + ada.at("uid") + R"("})";
    const std::string secret = R"({"secret":"ada"})";

    // Wrong credentials give 401, malformed requests 400 and unknown paths 404. The Firebase token
    // is no substitute for the access token. Leaving out "x-uid" is a 400 on a renewal, while an
    // upload without either credential is a 401.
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

    // A second object that shares only the file with the first. The "false" for `newUser`
    // therefore shows that the account was read back from there.
    BackendApi after(folder / "accounts.json");
    const Headers again = LogIn(after, "the-secret");
    EXPECT_EQ(first.at("newUser"), "true");
    EXPECT_EQ(again.at("newUser"), "false");
    EXPECT_EQ(again.at("uid"), first.at("uid"));
    EXPECT_NE(LogIn(after, "another").at("uid"), first.at("uid"));
    // The file has to recognise the user again, yet must contain neither the secret nor the access
    // token in plain text.
    EXPECT_THAT(Files::Read(folder / "accounts.json").value(),
                Not(testing::AnyOf(HasSubstr("the-secret"), HasSubstr(first.at("token")))));
}

/// A self-signed certificate for "CN=localhost", as earlier servers made them with serial number 1, and as
/// another program makes them.
std::string LocalhostPem(long serial) {
    // The deleters free the OpenSSL objects on each way out, in reverse order of creation.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    // This points into the certificate, so the entry added next changes the certificate's own
    // subject.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"),
                               -1, -1, 0);
    // Issuer and subject are the same name and the signature comes from the certificate's own key,
    // which makes it self-signed.
    X509_set_issuer_name(certificate.get(), name);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    // Offsets in seconds from now: valid at once and for one minute.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 60);
    X509_set_pubkey(certificate.get(), key.get());
    // Has to follow the setters above, because the signature covers the fields that they fill in.
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    const std::unique_ptr<BIO, decltype(&BIO_free)> memory(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(memory.get(), certificate.get());
    char* text = nullptr;
    // `text` points into the BIO's memory and is not terminated. The returned string copies
    // exactly `length` bytes before the BIO is freed.
    const long length = BIO_get_mem_data(memory.get(), &text);
    return {text, static_cast<std::size_t>(length)};
}

TEST(BackendServer, WritesItsCertificateOnlyToANewOrEmptyFileOrOverItsOwn) {
    const TempFolder folder;
    const std::filesystem::path certificate = folder / "ca.pem";
    // A temporary that is gone at the end of the statement, so each of these lines is a complete
    // start and stop, and only the files remain.
    BackendServer({.caFile = certificate});
    const std::string first = Files::Read(certificate).value();
    BackendServer({.caFile = certificate});
    // Each start makes a new certificate, and the server's own earlier one may be replaced.
    EXPECT_NE(Files::Read(certificate), first);
    Files::Write(folder / "empty.pem", "");
    BackendServer({.caFile = folder / "empty.pem"});
    EXPECT_TRUE(LocalhostCertificate::IsOwnPem(Files::Read(folder / "empty.pem").value()));
    // Serial number 1 marks a certificate as the server's own, while the same certificate with
    // serial 7 is refused below.
    Files::Write(folder / "earlier.pem", LocalhostPem(1));
    BackendServer({.caFile = folder / "earlier.pem"});
    EXPECT_TRUE(LocalhostCertificate::IsOwnPem(Files::Read(folder / "earlier.pem").value()));

    SigningKey::Generate().Save(folder / "release.key");
    // Holds a genuine certificate after a line of other text: a file that merely contains one
    // still belongs to somebody else.
    Files::Write(folder / "notes.pem", "notes\n" + first);
    // As a copy of the system's authorities holds them.
    Files::Write(folder / "bundle.pem", first + first);
    Files::Write(folder / "another.pem", LocalhostPem(7));
    // 1,048,576 newlines before a genuine certificate, so the file is refused although what it
    // holds besides blank lines would pass.
    Files::Write(folder / "large.pem", std::string(1 << 20, '\n') + first);
    std::filesystem::create_directory(folder / "folder");
    // Nothing ever writes to the fifo, and /dev/zero has no end. The server must refuse both
    // without waiting on them, and so must the Files::Read calls in the loop below return.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    // An ordinary file, so that "file/ca.pem" names a parent that is not a folder.
    Files::Write(folder / "file", "");
    const std::pair<std::filesystem::path, const char*> refused[] = {
        {folder / "release.key", "is neither a new file, an empty one nor a certificate that kivo-devserver"},
        {folder / "notes.pem", "is neither a new file"},
        {folder / "bundle.pem", "is neither a new file"},
        {folder / "another.pem", "is neither a new file"},
        {folder / "large.pem", "is neither a new file"},
        {folder / "folder", "is neither a new file"},
        {folder / "fifo", "is neither a new file"},
        {"/dev/zero", "is neither a new file"},
        {folder / "file" / "ca.pem", "is not a folder that can be written"},
        {"", "needs a file name for its certificate"},
    };
    for (const auto& [file, message] : refused) {
        SCOPED_TRACE(file);
        // Compared with a second read after the refusal, to show that the content is untouched. A
        // path that cannot be read gives the same empty result both times.
        const std::optional<std::string> before = Files::Read(file);
        EXPECT_THAT([&] { BackendServer({.caFile = file}); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr(message)));
        EXPECT_EQ(Files::Read(file), before);
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    }
}

class BackendServerTest : public AppTest {};

TEST_F(BackendServerTest, TheProgramServesHttpsAndWritesOnlyItsCertificate) {
    options.caFile = folder / "backend" / "ca.pem";
    Process server("bin/kivo-devserver", {"--ca", options.caFile, "--api-port", "0"});
    // The line with the address is complete once its newline has arrived. Port 0 lets the system
    // choose a free port, so this line is the only way to learn it.
    ASSERT_TRUE(server.WaitFor("\n")) << server.Output();
    // Without the "backend:" label and the white space around it, the line is the base address
    // used for the request and the port below.
    const std::string address(Text::Trim(Text::ReplaceAll(server.Output(), "backend:", "")));
    const std::string certificate = Files::Read(options.caFile).value();
    EXPECT_THAT(certificate, Not(HasSubstr("PRIVATE KEY")));

    // Refused before the files are served and their line is printed.
    Files::Write(folder / "bundle.pem", certificate + certificate);
    // Both services are asked for, so the absence of "files:" shows that the certificate was
    // checked before the file server announced itself.
    Process refused("bin/kivo-devserver",
                    {"--files", folder.Path(), "--port", "0", "--ca", folder / "bundle.pem"});
    EXPECT_NE(refused.Wait(), 0);
    EXPECT_THAT(refused.Output(),
                testing::AllOf(HasSubstr("is neither a new file"), Not(HasSubstr("files:"))));

    // A second server on the folder, whose certificate and accounts the first one writes, whatever the file's
    // name, is refused before it serves or writes anything.
    for (const char* name : {"ca.pem", "ca2.pem"}) {
        SCOPED_TRACE(name);
        Process second("bin/kivo-devserver", {"--files", folder.Path(), "--port", "0", "--ca",
                                              folder / "backend" / name, "--api-port", "0"});
        EXPECT_NE(second.Wait(), 0);
        EXPECT_THAT(second.Output(), testing::AllOf(HasSubstr("Another kivo-devserver is running on " +
                                                              (folder / "backend").string()),
                                                    Not(HasSubstr("files:")), Not(HasSubstr("backend:"))));
        // The same refusal when the second server is an object in this process and not another
        // program.
        EXPECT_THAT([&] { BackendServer({.caFile = folder / "backend" / name}); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr("Another kivo-devserver")));
    }
    // The running server's certificate has survived both attempts, and the other name was never
    // created.
    EXPECT_EQ(Files::Read(options.caFile), certificate);
    EXPECT_FALSE(std::filesystem::exists(folder / "backend/ca2.pem"));

    const int port = Text::Parse<int>(Text::Split(address, ':').back()).value();
    // The port is still held by the running server. A start that fails for that reason must not
    // leave a certificate behind.
    EXPECT_THROW(BackendServer({.port = port, .caFile = folder / "elsewhere/ca.pem"}), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere/ca.pem"));

    Restart();
    // The request carries neither the app's headers nor a secret, so 400 is the answer of the API
    // itself and shows that the connection reached it.
    EXPECT_EQ(HttpClient().Perform({.url = address + "/" + Login, .method = HttpMethod::Post}).responseCode,
              400);
    server.Signal(SIGTERM);
    // A clean exit: a process that SIGTERM had ended would give 128 + 15 = 143. Wait also reads
    // the rest of the output, which the next check needs for the logged request.
    EXPECT_EQ(server.Wait(), 0);
    EXPECT_THAT(server.Output(), HasSubstr(std::string("400 POST /") + Login));
    // Its lock file is left, and holds nothing once it has stopped.
    EXPECT_NO_THROW(BackendServer({.caFile = options.caFile}));
}

} // namespace
} // namespace Kivo::Testing
