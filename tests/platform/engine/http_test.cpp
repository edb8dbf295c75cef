#include "platform/engine/net/http.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <optional>

#include <dlfcn.h>
#include <linux/tcp.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "platform/engine/async/workers.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "tests/support/app_test.h"
#include "tests/support/http_server.h"

namespace Kivo::Testing {
namespace {

using Ending = HttpServer::Response::Ending;
using Then = RawServer::Answer::Then;

/// The framing of a chunked body with one chunk and these trailer lines, as the body of an answer that says
/// it is chunked: libcurl reads it so, and drops the length that the server adds.
std::string Chunked(const std::string& body, const std::string& trailers = "") {
    return Format("{:x}\r\n{}\r\n0\r\n{}\r\n", body.size(), body, trailers);
}

std::string Repeat(const std::string& text, int count) {
    std::string repeated;
    for (int index = 0; index < count; ++index) {
        repeated += text;
    }
    return repeated;
}

/// Gives environment variables these values, or clears those without one, while it lives.
class Environment {
public:
    explicit Environment(const std::map<std::string, std::optional<std::string>>& values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            _saved.emplace(name, old ? std::optional<std::string>(old) : std::nullopt);
            Set(name, value);
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment() {
        for (const auto& [name, value] : _saved) {
            Set(name, value);
        }
    }

private:
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    std::map<std::string, std::optional<std::string>> _saved;
};

/// While set, the kernel seems to keep no count of a socket's bytes, as before Linux 4.1 or under qemu's user
/// mode, where TCP_INFO stops short of them.
std::atomic<bool> isCountHidden{false};
/// Each look at that count, which a transfer takes each time it judges a silence.
std::atomic<int> countLooks{0};

/// A host whose lookup goes on while a test holds it, as where a resolver gets no answer, and then fails.
constexpr std::string_view SlowHost = "slow.invalid";
std::atomic<bool> isLookupHeld{false};
/// Each lookup of it that has begun.
std::atomic<int> slowLookups{0};

/// A request and what it must give.
struct Case {
    HttpRequest request;
    HttpResult result;
    int code;
    std::string body;
    std::string error;
    /// The https proxy, as the environment names it.
    const RawServer* proxy = nullptr;
};

class HttpTest : public AppTest {
protected:
    void SetUp() override {
        options.caFile = folder / "ca.pem";
        isLookupHeld = true;
        AppTest::SetUp();
    }

    /// Lets the lookups end before the app waits for its workers.
    void TearDown() override {
        isLookupHeld = false;
        isLookupHeld.notify_all();
        AppTest::TearDown();
    }

    TaskHandle Send(HttpRequest request) { return Tasks::Start(Await(std::move(request))); }

    HttpResponse Fetch(HttpRequest request) {
        Send(std::move(request));
        EXPECT_TRUE(RunUntil([this] { return response.has_value(); }));
        return std::exchange(response, std::nullopt).value_or(HttpResponse());
    }

    ~HttpTest() override {
        // Lets a slow answer that waits for the client go on, to find it gone.
        silentRequests = -1;
        silentRequests.notify_all();
        ++countLooks;
        countLooks.notify_all();
        ++slowLookups;
        slowLookups.notify_all();
    }

    void Expect(const Case& row) {
        const auto& [request, result, code, body, error, proxy] = row;
        SCOPED_TRACE(request.url);
        const Environment environment({{"https_proxy", proxy ? std::optional(proxy->Url()) : std::nullopt},
                                       {"no_proxy", std::nullopt},
                                       {"NO_PROXY", std::nullopt}});
        const HttpResponse answer = Fetch(request);
        EXPECT_EQ(ToString(answer.result), ToString(result)) << answer.error;
        EXPECT_EQ(answer.responseCode, code);
        EXPECT_EQ(answer.body, body);
        EXPECT_EQ(answer.error.empty(), answer.Succeeded()) << answer.error;
        if (!error.empty()) {
            EXPECT_EQ(answer.error, error);
        }
    }

    /// Starts a request whose body has begun to arrive and never ends.
    TaskHandle Stall(HttpRequest request) {
        const auto hasData = std::make_shared<std::atomic<bool>>(false);
        request.url = server.Url("/stall");
        request.bodySink = [hasData](std::string_view) { *hasData = true; };
        const TaskHandle task = Send(std::move(request));
        EXPECT_TRUE(RunUntil([&] { return hasData->load(); }));
        return task;
    }

    std::optional<HttpResponse> response;
    HttpServer server{[this](const HttpServer::Request& request) { return Answer(request); }};
    HttpServer secure{[this](const HttpServer::Request& request) { return Answer(request); },
                      folder / "ca.pem"};
    /// Takes every request and answers none.
    std::atomic<int> silentRequests{0};
    RawServer silent{[this](const std::string&) -> RawServer::Answer {
        ++silentRequests;
        silentRequests.notify_all();
        return {.then = Then::Stall};
    }};
    /// Answers what no HTTP library writes, and stands for a proxy whose answer to CONNECT announces a body.
    /// Its slow answers step the clock by a twelfth of the stall bound before each byte.
    RawServer raw{[this](const std::string& target) -> RawServer::Answer {
        if (!target.starts_with('/')) {
            return {"HTTP/1.1 200 Connection established\r\nContent-Length: 100000\r\n\r\n", Then::Tunnel};
        }
        const auto head = [](std::string_view statusLine, std::string_view length) {
            return Format("{}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n", statusLine, length);
        };
        const auto slow = [this](std::string bytes) {
            return RawServer::Answer{.slowBytes = std::move(bytes), .pace = [this] { clock->Advance(5s); }};
        };
        const std::string chunkedHead =
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        const std::string moved = Format("HTTP/1.1 302 Found\r\nLocation: {}\r\n", server.Url("/hello"));
        const auto filledHead = [](int kibibytes) {
            return "HTTP/1.1 200 OK\r\n" + Repeat("X-Filler: " + std::string(1014, 'x') + "\r\n", kibibytes) +
                   "Content-Length: 5\r\n\r\nhello";
        };
        const std::map<std::string, RawServer::Answer> answers = {
            {"/plus", {head("HTTP/1.1 200 OK", "+5") + "hello"}},
            {"/plus-huge", {head("HTTP/1.1 200 OK", "+5000000000"), Then::Stall}},
            {"/two-blanks", {head("HTTP/1.1  200 OK", "5") + "hello"}},
            {"/two-blanks-huge", {head("HTTP/1.1  200 OK", "5000000000"), Then::Stall}},
            {"/status-099", {head("HTTP/1.1 099 Early", "5") + "hello"}},
            {"/http-0.9", {"hello"}},
            {"/http-1.2", {head("HTTP/1.2 200 OK", "5") + "hello"}},
            {"/cut-head", {"HTTP/1.1 200 OK\r\n"}},
            {"/head-then-close", {"HTTP/1.1 200 OK\r\n\r\nhello"}},
            // libcurl stops the heads of one transfer at 300 KiB.
            {"/large-head", {filledHead(290)}},
            {"/too-large-head", {filledHead(310)}},
            {"/nul-in-head", {std::string("HTTP/1.1 200 OK\r\nX-Filler: a\0b\r\n\r\nhello", 40)}},
            {"/bad-chunk-size", {chunkedHead + "zz\r\nhello\r\n0\r\n\r\n"}},
            // Never reads the page that it announces.
            {"/moved-announcing-page", {moved + "Content-Length: 2000000\r\nConnection: close\r\n\r\n"}},
            // Once the silent server has the request that this redirect leads to, sends bytes on this idle
            // connection without end, each once the transfer has looked at the one before and after stepping
            // the clock by a twelfth of the stall bound.
            {"/moved-to-silent",
             {.bytes =
                  Format("HTTP/1.1 302 Found\r\nLocation: {}\r\nContent-Length: 0\r\n\r\n", silent.Url("/")),
              .then = Then::Repeat,
              .pace =
                  [this, asked = silentRequests.load(), looked = std::make_shared<std::optional<int>>()] {
                      if (*looked) {
                          countLooks.wait(**looked);
                      } else {
                          silentRequests.wait(asked);
                      }
                      *looked = countLooks.load();
                      clock->Advance(5s);
                  },
              .repeated = "x"}},
            // Once the lookup of the host that this redirect leads to has begun, sends bytes on this idle
            // connection, each after stepping the clock by a twelfth of the stall bound.
            {"/moved-to-slow-host",
             {.bytes =
                  Format("HTTP/1.1 302 Found\r\nLocation: http://{}/\r\nContent-Length: 0\r\n\r\n", SlowHost),
              .then = Then::Stall,
              .slowBytes = std::string(30, 'x'),
              .pace =
                  [this, begun = slowLookups.load()] {
                      slowLookups.wait(begun);
                      clock->Advance(5s);
                  }}},
            {"/trailer-drizzle",
             {.bytes = chunkedHead + "5\r\nhello\r\n0\r\n",
              .then = Then::Repeat,
              .repeated = Repeat("a:\r\n", 4096)}},
            // Each moves to /hello on the other server once it is whole, where a transfer that took these
            // bytes for a silence would then end. Kept alive, so that libcurl reads each page to its end.
            {"/slow-head",
             slow(moved + "X-Filler: " + std::string(400, 'x') + "\r\nContent-Length: 0\r\n\r\n")},
            {"/slow-interim",
             slow(Repeat("HTTP/1.1 102 Processing\r\n\r\n", 20) + moved + "Content-Length: 0\r\n\r\n")},
            {"/slow-page", slow(moved + "Content-Length: 300\r\n\r\n" + std::string(300, '-'))},
            {"/slow-trailers", slow(moved + "Transfer-Encoding: chunked\r\n\r\n" +
                                    Chunked("page", Repeat("X-Filler: 0123456789\r\n", 20)))},
        };
        return answers.at(target);
    }};
    /// Proxies that refuse with a page without end, and that send the head of their consent without end.
    RawServer refusingProxy{[](const std::string&) -> RawServer::Answer {
        return {.bytes = "HTTP/1.1 407 Proxy Authentication Required\r\nContent-Length: 5000000000\r\n\r\n",
                .then = Then::Repeat,
                .repeated = std::string(64 << 10, 'x')};
    }};
    RawServer refusingChunkedProxy{[](const std::string&) -> RawServer::Answer {
        const std::string piece(64 << 10, 'x');
        return {.bytes = "HTTP/1.1 407 Proxy Authentication Required\r\nTransfer-Encoding: chunked\r\n\r\n",
                .then = Then::Repeat,
                .repeated = Format("{:x}\r\n{}\r\n", piece.size(), piece)};
    }};
    RawServer closingProxy{[](const std::string&) -> RawServer::Answer {
        return {"HTTP/1.1 200 Connection established\r\nX-Filler: x\r\n"};
    }};
    RawServer endlessHeadProxy{[this](const std::string&) -> RawServer::Answer {
        return {.bytes = "HTTP/1.1 200 Connection established\r\n",
                .then = Then::Repeat,
                .pace = [this] { clock->Advance(1s); },
                .repeated = "X-Filler: x\r\n"};
    }};

private:
    HttpServer::Response Answer(const HttpServer::Request& request) {
        // "/moved/STATUS/BYTES/TO" answers STATUS with a page of BYTES, or one without end for 0, and moves
        // to TO.
        if (request.path.starts_with("/moved/")) {
            const auto fields = Text::Split(request.path, '/');
            const std::size_t pageBytes = std::stoul(fields.at(3));
            return HttpServer::Redirect(std::stoi(fields.at(2)),
                                        "/" + Text::Join(std::span(fields).subspan(4), "/"), pageBytes,
                                        pageBytes == 0 ? Ending::Endless : Ending::Complete);
        }
        // "/to-secure/PATH" and "/to-raw/PATH" move to PATH on those servers.
        if (request.path.starts_with("/to-secure/")) {
            return {.status = 302, .headers = {{"Location", secure.Url(request.path.substr(10))}}};
        }
        if (request.path.starts_with("/to-raw/")) {
            return {.status = 302, .headers = {{"Location", raw.Url(request.path.substr(7))}}};
        }
        // Trailers of 4 MiB, and of 900 KiB as the control.
        if (request.path == "/trailer-flood" || request.path == "/trailers-large") {
            const std::size_t bytes = request.path == "/trailer-flood" ? 4 << 20 : 900 << 10;
            std::string trailers;
            while (trailers.size() < bytes) {
                trailers += "X-Filler: " + std::string(1000, 'x') + "\r\n";
            }
            return {.body = Chunked("hello", trailers), .headers = {{"Transfer-Encoding", "chunked"}}};
        }
        const std::map<std::string, HttpServer::Response> answers = {
            {"/hello", {.body = "hello" + request.body}},
            {"/moved", {.status = 302, .headers = {{"Location", "/hello"}}}},
            {"/moved-to-http", {.status = 302, .headers = {{"Location", server.Url("/hello")}}}},
            {"/moved-to-http-blank", {.status = 302, .headers = {{"Location", server.Url("/hello?a b")}}}},
            // libcurl drops these before a Location too.
            {"/moved-to-http-vt", {.status = 302, .headers = {{"Location", "\v" + server.Url("/hello")}}}},
            {"/moved-to-http-ff", {.status = 302, .headers = {{"Location", "\f" + server.Url("/hello")}}}},
            {"/moved-vt", {.status = 302, .headers = {{"Location", "\v/hello"}}}},
            {"/to-file", {.status = 302, .headers = {{"Location", "file://" + (folder / "file").string()}}}},
            // A trailer is no status line, whatever it begins with.
            {"/moved-with-trailer",
             {.status = 302,
              .body = Chunked("page", "HTTP/1.1 500 x: y\r\n"),
              .headers = {{"Location", "/hello"}, {"Transfer-Encoding", "chunked"}}}},
            {"/trailer-without-colon",
             {.body = Chunked("hello", "X-Filler\r\n"), .headers = {{"Transfer-Encoding", "chunked"}}}},
            {"/broken", {.status = 500, .body = "<html>"}},
            {"/broken-huge", {.status = 500, .ending = Ending::HugeLength}},
            {"/cut", {.body = "hello!", .ending = Ending::CutShort}},
            {"/stall", {.body = "hello!", .ending = Ending::Stall}},
            {"/endless", {.ending = Ending::Endless}},
            {"/huge", {.ending = Ending::HugeLength}},
        };
        return answers.at(request.path);
    }

    Task Await(HttpRequest request) {
        const HttpCall call(std::move(request));
        response = co_await call;
    }
};

TEST_F(HttpTest, EachKindOfAnswerHasItsResult) {
    Files::Write(folder / "file", "secret");
    const std::string tooMuchBesides =
        "The answer has too much besides its body: its heads, trailers and redirects' pages pass 1048576 "
        "bytes";
    const Case cases[] = {
        {{.url = server.Url("/hello"), .maxBodyBytes = 5}, HttpResult::Success, 200, "hello"},
        {{.url = server.Url("/hello"), .method = HttpMethod::Post, .body = " you"},
         HttpResult::Success,
         200,
         "hello you"},
        {{.url = server.Url("/moved")}, HttpResult::Success, 200, "hello"},
        {{.url = server.Url("/moved"), .method = HttpMethod::Post}, HttpResult::ProtocolError, 302},
        {{.url = server.Url("/broken")}, HttpResult::ProtocolError, 500},
        {{.url = server.Url("/cut")}, HttpResult::ConnectionError, 200},
        {{.url = server.Url("/to-file")}, HttpResult::ConnectionError, 302},
        {{.url = "file://" + (folder / "file").string()}, HttpResult::ConnectionError, 0},
        {{.url = server.Url("/hello"), .maxBodyBytes = 4}, HttpResult::DataProcessingError, 200},
        {{.url = server.Url("/endless")}, HttpResult::DataProcessingError, 200},
        // Refused before the body, whose first byte never comes.
        {{.url = server.Url("/huge")},
         HttpResult::DataProcessingError,
         200,
         "",
         "The answer is longer than 1048576 bytes"},
        // The bound is the delivered answer's, never that of a redirect's page, which is dropped.
        {{.url = server.Url("/moved/301/170/hello"), .maxBodyBytes = 5}, HttpResult::Success, 200, "hello"},
        {{.url = server.Url("/moved/307/20480/moved/308/4096/hello"), .maxBodyBytes = 5},
         HttpResult::Success,
         200,
         "hello"},
        {{.url = server.Url("/moved/301/170/hello"), .maxBodyBytes = 4},
         HttpResult::DataProcessingError,
         200,
         "",
         "The answer is longer than 4 bytes"},
        {{.url = server.Url(Repeat("/moved/301/170", 11) + "/hello")}, HttpResult::ConnectionError, 301},
        {{.url = server.Url("/moved-with-trailer")}, HttpResult::Success, 200, "hello"},
        {{.url = secure.Url("/moved"), .maxBodyBytes = 5}, HttpResult::Success, 200, "hello"},
        {{.url = secure.Url("/moved-to-http")},
         HttpResult::ConnectionError,
         302,
         "",
         "A redirect from https to http is refused"},
        // libcurl follows a Location with a blank in it.
        {{.url = secure.Url("/moved-to-http-blank")},
         HttpResult::ConnectionError,
         302,
         "",
         "A redirect from https to http is refused"},
        {{.url = secure.Url("/moved-to-http-vt")},
         HttpResult::ConnectionError,
         302,
         "",
         "A redirect from https to http is refused"},
        {{.url = secure.Url("/moved-to-http-ff")},
         HttpResult::ConnectionError,
         302,
         "",
         "A redirect from https to http is refused"},
        {{.url = secure.Url("/moved-vt"), .maxBodyBytes = 5}, HttpResult::Success, 200, "hello"},
        // Lengths and status lines as libcurl reads them.
        {{.url = raw.Url("/plus"), .maxBodyBytes = 5}, HttpResult::Success, 200, "hello"},
        {{.url = raw.Url("/two-blanks"), .maxBodyBytes = 5}, HttpResult::Success, 200, "hello"},
        {{.url = raw.Url("/plus-huge")},
         HttpResult::DataProcessingError,
         200,
         "",
         "The answer is longer than 1048576 bytes"},
        {{.url = raw.Url("/two-blanks-huge")},
         HttpResult::DataProcessingError,
         200,
         "",
         "The answer is longer than 1048576 bytes"},
        {{.url = server.Url("/trailer-without-colon")},
         HttpResult::ConnectionError,
         200,
         "",
         "The server's answer is malformed"},
        // A proxy's answer is never the server's.
        {{.url = secure.Url("/hello"), .maxBodyBytes = 5}, HttpResult::Success, 200, "hello", "", &raw},
        {{.url = secure.Url("/hello")},
         HttpResult::ConnectionError,
         0,
         "",
         Format("The proxy {} refused the connection: HTTP status 407", refusingProxy.Url().substr(7)),
         &refusingProxy},
        {{.url = secure.Url("/hello")},
         HttpResult::ConnectionError,
         0,
         "",
         Format("The proxy {} refused the connection: HTTP status 407", refusingChunkedProxy.Url().substr(7)),
         &refusingChunkedProxy},
        // The time-out holds while libcurl reads a proxy's head by itself.
        {{.url = secure.Url("/hello"), .timeout = 60s},
         HttpResult::ConnectionError,
         0,
         "",
         "Request timeout",
         &endlessHeadProxy},
        // A failure ends with its head, however its body goes on.
        {{.url = server.Url("/broken-huge")}, HttpResult::ProtocolError, 500},
        // A page longer than an answer may send besides its body: announced, and without end.
        {{.url = server.Url("/moved/302/4194304/hello")},
         HttpResult::DataProcessingError,
         302,
         "",
         tooMuchBesides},
        {{.url = server.Url("/moved/302/0/hello")}, HttpResult::DataProcessingError, 302, "", tooMuchBesides},
        {{.url = server.Url("/trailer-flood")}, HttpResult::DataProcessingError, 200, "", tooMuchBesides},
        // Refused as soon as they pass the bound, which a large trailer or page stays within.
        {{.url = raw.Url("/trailer-drizzle")}, HttpResult::DataProcessingError, 200, "", tooMuchBesides},
        {{.url = server.Url("/trailers-large"), .maxBodyBytes = 5}, HttpResult::Success, 200, "hello"},
        {{.url = server.Url("/moved/302/1000000/hello"), .maxBodyBytes = 5},
         HttpResult::Success,
         200,
         "hello"},
        // A page is charged as it arrives, never by the length it announces.
        {{.url = raw.Url("/moved-announcing-page"), .maxBodyBytes = 5}, HttpResult::Success, 200, "hello"},
        // Ten redirects with pages of 64 KiB.
        {{.url = server.Url(Repeat("/moved/302/65536", 10) + "/hello"), .maxBodyBytes = 5},
         HttpResult::Success,
         200,
         "hello"},
        // A head is whole only at its blank line.
        {{.url = raw.Url("/cut-head")},
         HttpResult::ConnectionError,
         200,
         "",
         "The answer ends within its head"},
        {{.url = raw.Url("/head-then-close"), .maxBodyBytes = 5}, HttpResult::Success, 200, "hello"},
        // Never from https to http, wherever the chain began.
        {{.url = server.Url("/to-secure/moved-to-http")},
         HttpResult::ConnectionError,
         302,
         "",
         "A redirect from https to http is refused"},
        {{.url = server.Url("/to-secure/moved"), .maxBodyBytes = 5}, HttpResult::Success, 200, "hello"},
        // What is wrong with the answer a redirect led to.
        {{.url = server.Url("/to-raw/status-099")},
         HttpResult::ConnectionError,
         302,
         "",
         "Unsupported response code in HTTP response"},
        {{.url = server.Url("/to-raw/http-0.9")},
         HttpResult::ConnectionError,
         302,
         "",
         "Received HTTP/0.9 when not allowed"},
        {{.url = server.Url("/to-raw/http-1.2")},
         HttpResult::ConnectionError,
         302,
         "",
         "Unsupported HTTP version (1.2) in response"},
        // libcurl's own words wherever it has them, for a head past its bound among others.
        {{.url = raw.Url("/large-head"), .maxBodyBytes = 5}, HttpResult::Success, 200, "hello"},
        {{.url = raw.Url("/too-large-head")},
         HttpResult::ConnectionError,
         200,
         "",
         "Too large response headers: 307817 > 307200"},
        {{.url = raw.Url("/nul-in-head")}, HttpResult::ConnectionError, 200, "", "Nul byte in header"},
        {{.url = raw.Url("/bad-chunk-size")},
         HttpResult::ConnectionError,
         200,
         "",
         "Illegal or missing hexadecimal sequence in chunked-encoding"},
        {{.url = secure.Url("/hello")},
         HttpResult::ConnectionError,
         0,
         "",
         "Proxy CONNECT aborted",
         &closingProxy},
        {{.url = server.Url("/hello"),
          .bodySink = [](std::string_view) { throw std::runtime_error("disk full"); }},
         HttpResult::DataProcessingError,
         200},
    };
    for (const Case& row : cases) {
        Expect(row);
    }
}

TEST_F(HttpTest, OnlyAByteOnTheTransfersOwnConnectionEndsASilence) {
    const Case cases[] = {
        // Each byte that arrives ends a silence, however slowly the whole comes.
        {{.url = raw.Url("/slow-head"), .stallTimeout = 60s}, HttpResult::Success, 200, "hello"},
        {{.url = raw.Url("/slow-interim"), .stallTimeout = 60s}, HttpResult::Success, 200, "hello"},
        {{.url = raw.Url("/slow-page"), .stallTimeout = 60s}, HttpResult::Success, 200, "hello"},
        {{.url = raw.Url("/slow-trailers"), .stallTimeout = 60s}, HttpResult::Success, 200, "hello"},
        // Bytes on the connection that a redirect left idle are no answer of the host it led to, nor of the
        // lookup of that host.
        {{.url = raw.Url("/moved-to-silent"), .stallTimeout = 60s},
         HttpResult::ConnectionError,
         302,
         "",
         "Request timeout"},
        {{.url = raw.Url("/moved-to-slow-host"), .stallTimeout = 60s},
         HttpResult::ConnectionError,
         302,
         "",
         "Request timeout"},
    };
    for (const bool isHidden : {false, true}) {
        SCOPED_TRACE(isHidden ? "without the kernel's count" : "with the kernel's count");
        isCountHidden = isHidden;
        for (const Case& row : cases) {
            Expect(row);
        }
    }
    isCountHidden = false;
}

TEST_F(HttpTest, ALineBreakInAHeaderValueStartsNoNewHeader) {
    Fetch({.url = server.Url("/hello"), .headers = {{"X-UID", "7\r\nX-Admin: yes"}}});

    const auto headers = server.Requests().at(0).headers;
    EXPECT_FALSE(headers.contains("X-Admin"));
    EXPECT_THAT(headers, testing::Contains(testing::Pair("X-UID", "7  X-Admin: yes")));
}

TEST_F(HttpTest, BothTimeOutsFollowTheAppClock) {
    for (const HttpRequest& request : {HttpRequest{.timeout = 60s}, HttpRequest{.stallTimeout = 60s}}) {
        Stall(request);
        ASSERT_TRUE(RunUntil([this] {
            clock->Advance(1s);
            return response.has_value();
        }));
        EXPECT_EQ(std::exchange(response, std::nullopt)->error, "Request timeout");
    }
}

TEST_F(HttpTest, StoppingTheTaskOrTheAppEndsTheTransfer) {
    Stall({}).Stop();
    EXPECT_TRUE(RunUntil(Workers::IsIdle));

    // However long the lookup of its host goes on.
    const int begun = slowLookups;
    const TaskHandle lookup = Send({.url = Format("http://{}/", SlowHost)});
    ASSERT_TRUE(RunUntil([begun] { return slowLookups != begun; }));
    lookup.Stop();
    EXPECT_TRUE(RunUntil(Workers::IsIdle));

    Workers::Post([this] { HttpClient().Perform({.url = server.Url("/stall")}); });
    ASSERT_TRUE(RunUntil([this] { return server.Requests().size() == 2; }));
    Stop();
    EXPECT_FALSE(response);
}

} // namespace
} // namespace Kivo::Testing

/// Stands in for the C library's, to hide the kernel's count of a socket's bytes while a test asks.
extern "C" int getsockopt(int socket, int level, int name, void* value, socklen_t* size) noexcept {
    using Call = int (*)(int, int, int, void*, socklen_t*);
    static const auto next = reinterpret_cast<Call>(dlsym(RTLD_NEXT, "getsockopt"));
    const int result = next(socket, level, name, value, size);
    if (level != IPPROTO_TCP || name != TCP_INFO) {
        return result;
    }
    if (result == 0 && Kivo::Testing::isCountHidden) {
        *size = std::min<socklen_t>(*size, offsetof(tcp_info, tcpi_bytes_received));
    }
    ++Kivo::Testing::countLooks;
    Kivo::Testing::countLooks.notify_all();
    return result;
}

/// Stands in for the C library's, to look the slow host up for as long as a test holds it.
extern "C" int getaddrinfo(const char* host, const char* service, const addrinfo* hints, addrinfo** result) {
    using Call = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto next = reinterpret_cast<Call>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (!host || host != Kivo::Testing::SlowHost) {
        return next(host, service, hints, result);
    }
    ++Kivo::Testing::slowLookups;
    Kivo::Testing::slowLookups.notify_all();
    Kivo::Testing::isLookupHeld.wait(true);
    return EAI_NONAME;
}
