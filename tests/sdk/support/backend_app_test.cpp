#include "tests/sdk/support/backend_app_test.h"

#include <cstdint>
#include <set>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "desktop/standins/device_profile.h"
#include "desktop/standins/install.h"
#include "desktop/standins/journal.h"
#include "platform/engine/async/workers.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "sdk/foundation/backend/server_const.h"
#include "sdk/foundation/logging/log.h"
#include "tools/devserver/server_thread.h"

namespace Kivo::Testing {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

/// More than the longest chain of answers that follow each other without a wait.
constexpr int FramesPerStop = 12;

void AwaitWorkers() {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!Workers::IsIdle()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("The workers never came to rest");
        }
        std::this_thread::sleep_for(200us);
    }
}

/// Looks at the bare text, because a forced answer need not be JSON.
void CollectTokens(const std::string& body, std::set<std::string>& secrets) {
    for (const std::string_view marker : {R"("token":")", R"(Token":")"}) {
        for (std::size_t at = body.find(marker); at != std::string::npos; at = body.find(marker, at)) {
            at += marker.size();
            secrets.insert(body.substr(at, body.find('"', at) - at));
        }
    }
}

} // namespace

void BackendAppTest::SetUp() {
    options.caFile = folder / "backend" / "ca.pem";
    WriteResource("KivoSettings.json", Format(R"({{"VXMSetting": {{"appID": "{0}"}}}})", AppId));
    StartBackend();
    AppTest::SetUp();
}

void BackendAppTest::OnStarted() {
    DeviceProfile::Instance().Set("device", "id", DeviceId);
    DeviceProfile::Instance().Set("android", "android_id", DeviceId);
    InstallStandIns();
    Journal::Instance().Keep();
    Log::SetLogLevel(LogLevel::Max);
    ServerConst::SetApiHost(_host);
}

void BackendAppTest::StopBackend() {
    _backend.reset();
    Files::Descriptor holder(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!holder) {
        throw std::runtime_error("Cannot open a socket to hold the back end's port");
    }
    // Its own closed connections may still wait on the port.
    const int on = 1;
    setsockopt(holder.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(_port));
    inet_pton(AF_INET, ServerThread::Host, &address.sin_addr);
    if (bind(holder.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error(Format("Cannot hold the back end's port {}", _port));
    }
    _portHolder = std::move(holder);
}

void BackendAppTest::StartBackend() {
    _portHolder = Files::Descriptor();
    _backend.emplace(
        BackendServer::Options{.port = _port,
                               .caFile = folder / "backend" / "ca.pem",
                               .onExchange = [this](const BackendRequest& request, BackendAnswer& answer) {
                                   OnExchange(request, answer);
                               }});
    _port = _backend->Port();
    _host = _backend->Host();
}

void BackendAppTest::ForceAnswer(const std::string& path, std::optional<BackendAnswer> answer) {
    const std::lock_guard lock(_mutex);
    _forcedAnswers[path] = std::move(answer);
}

void BackendAppTest::OnExchange(const BackendRequest& request, BackendAnswer& answer) {
    const std::lock_guard lock(_mutex);
    answer = _forcedAnswers[request.path].value_or(answer);
    _exchanges.push_back({request, answer, clock->Monotonic()});
}

std::vector<BackendAppTest::Exchange> BackendAppTest::Exchanges(std::string_view path) const {
    const std::lock_guard lock(_mutex);
    std::vector<Exchange> exchanges = _exchanges;
    std::erase_if(exchanges,
                  [&](const Exchange& other) { return !path.empty() && other.request.path != path; });
    return exchanges;
}

void BackendAppTest::Play(Seconds duration) {
    RunQuietFrames();
    for (Seconds left = duration; left > 0s; left -= 1s) {
        clock->Advance(std::min<Seconds>(left, 1s));
        RunQuietFrames();
    }
}

void BackendAppTest::RunQuietFrames() {
    for (int frame = 0; frame < FramesPerStop; ++frame) {
        AwaitWorkers();
        Frames();
    }
    AwaitWorkers();
}

std::set<std::string> BackendAppTest::TokensExchanged() const {
    std::set<std::string> tokens;
    for (const Exchange& exchange : Exchanges()) {
        tokens.insert(exchange.request.Header(ServerConst::HEADER_PARAM_ACCESS_TOKEN));
        CollectTokens(exchange.request.body, tokens);
        CollectTokens(exchange.answer.body, tokens);
    }
    tokens.erase("");
    return tokens;
}

void BackendAppTest::ExpectNoTokenReceived() const {
    const std::set<std::string> tokens = TokensExchanged();
    ASSERT_THAT(tokens, Not(IsEmpty()));
    for (const JournalEntry& entry : Journal::Instance().Calls()) {
        const std::string call = entry.service + "." + entry.call + " " + entry.arguments.ToJson() + " " +
                                 entry.parameters.ToJson();
        for (const std::string& token : tokens) {
            EXPECT_THAT(call, Not(HasSubstr(token)));
        }
    }
}

void BackendAppTest::StopAndExpectNoSecretLogged() {
    ExpectNoTokenReceived();
    Stop();
    std::set<std::string> secrets = TokensExchanged();
    secrets.insert(DeviceId);

    std::vector<std::string> lines = Lines();
    for (const auto& file : std::filesystem::directory_iterator(options.dataFolder / "Log")) {
        const std::vector<std::string> fileLines = Text::Split(Files::Read(file).value(), '\n');
        lines.insert(lines.end(), fileLines.begin(), fileLines.end());
    }
    for (const std::string& line : lines) {
        for (const std::string& secret : secrets) {
            EXPECT_THAT(line, Not(HasSubstr(secret)));
        }
    }
}

} // namespace Kivo::Testing
