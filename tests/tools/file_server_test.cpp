/*
 * Tests the file server in two forms: inside the test process through FileServer, and as the
 * program kivo-devserver. Files are first written to the test's own folder, then requested over
 * HTTP. The port is not fixed in advance, so the tests take it from Url() or from the line that
 * the program prints.
 */
#include "tools/devserver/file_server.h"

#include "platform/engine/data/files.h"
#include "platform/engine/net/http.h"
#include "tests/support/app_test.h"
#include "tests/support/process.h"

namespace Kivo::Testing {
namespace {

HttpResponse Get(const std::string& url) {
    return HttpClient().Perform({.url = url});
}

using FileServerTest = AppTest;

TEST_F(FileServerTest, ServesItsFolderUnderAnyPrefixAndNothingElse) {
    std::string large;
    for (int number = 0; number < 50'000; ++number) {
        large += std::to_string(number);
    }
    Files::Write(folder / "served/a.bundle", large);
    Files::Write(folder / "served/sub/b.bundle", "nested");
    Files::Write(folder / "secret", "secret");
    const FileServer server(folder / "served");

    // The body has 238,890 bytes. Comparing inside EXPECT_TRUE keeps a failure from printing both
    // strings.
    EXPECT_TRUE(Get(server.Url() + "/hotupdate/vorn/CDN/PC/v1.0.0/a.bundle?t=1").body == large);
    // sub/b.bundle exists, yet its path must not reach it. %2F decodes to a slash, which would
    // make ../secret, a file that does exist beside the served folder.
    for (const char* path : {"/", "/sub", "/sub/b.bundle", "/missing", "/..%2Fsecret", "/%2E%2E"}) {
        EXPECT_EQ(Get(server.Url() + path).responseCode, 404) << path;
    }
}

TEST_F(FileServerTest, TheProgramAnnouncesItsPortKeepsItAndStopsCleanly) {
    Files::Write(folder / "served/a.version", "v1");
    Process server("bin/kivo-devserver", {"--files", folder / "served", "--port", "0"});
    ASSERT_TRUE(server.WaitFor("\n"));
    const std::string line = server.Output().substr(0, server.Output().find('\n'));
    ASSERT_THAT(line, testing::StartsWith("files: http://127.0.0.1:"));
    EXPECT_EQ(Get(line.substr(line.find("http")) + "/a.version").body, "v1");

    // The first server is still running and holds the port it was given for 0, so asking for that
    // number again has to fail.
    Process second("bin/kivo-devserver",
                   {"--files", folder / "served", "--port", line.substr(line.rfind(':') + 1)});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_THAT(second.Output(), testing::HasSubstr("Cannot listen on"));
    EXPECT_THAT(second.Output(), testing::HasSubstr("choose another with --port"));

    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
}

TEST_F(FileServerTest, TheProgramRefusesOptionsThatServeNothing) {
    const struct {
        std::vector<std::string> arguments;
        const char* says;
    } cases[] = {
        {{}, "give --files, --ca or both"},
        {{"--throttle", "5"}, "--throttle requires --files"},
        {{"--port", "0"}, "--port requires --files"},
        {{"--api-port", "0"}, "--api-port requires --ca"},
    };
    for (const auto& [arguments, says] : cases) {
        Process server("bin/kivo-devserver", arguments);
        EXPECT_NE(server.Wait(), 0) << says;
        EXPECT_THAT(server.Output(), testing::HasSubstr(says));
    }
}

} // namespace
} // namespace Kivo::Testing
