#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/data/files.h"
#include "tests/support/app_test.h"
#include "tools/devserver/backend/backend_server.h"

namespace Kivo::Testing {

/// An app that talks over TLS to a development back end of its own. It has every stand-in, keeps the journal
/// and logs at every level. Its settings asset holds only an app id; one that replaces it needs an app id
/// too.
class BackendAppTest : public AppTest {
public:
    static constexpr const char* AppId = "test-app";
    /// Also the system's Android id, as on many phones.
    static constexpr const char* DeviceId = "d3f1c3a5ec12e7d0";

    struct Exchange {
        BackendRequest request;
        BackendAnswer answer;
        /// On the manual clock, from the start of the test.
        Seconds time;
    };

protected:
    void SetUp() override;
    /// An override calls this one first.
    void OnStarted() override;

    /// The back end comes back on the same port, with a new certificate that the app trusts. While it is
    /// away the port stays taken, so that no other test's connection or server gets it, and a connection
    /// to it is refused.
    void StopBackend();
    void StartBackend();
    /// Replaces the answers to a path from now on; absent ends that.
    void ForceAnswer(const std::string& path, std::optional<BackendAnswer> answer);
    /// What the back end has received, oldest first: everything, or the requests to one path.
    std::vector<Exchange> Exchanges(std::string_view path = "") const;

    /// Moves the clock a second at a time. At each stop, the first one too, frames run and every transfer
    /// ends between two of them, so what happens when does not depend on the machine's speed.
    void Play(Seconds duration = {});

    /// Stops the app, and fails the test if the engine log or a log file holds the device id or
    /// a token that went to or came from the back end, or if ExpectNoTokenReceived fails.
    void StopAndExpectNoSecretLogged();
    /// Fails the test if a stand-in of this start received a token that went to or came from the back end.
    /// The device id is no token: analytics receives it.
    void ExpectNoTokenReceived() const;

private:
    std::set<std::string> TokensExchanged() const;
    void OnExchange(const BackendRequest& request, BackendAnswer& answer);
    void RunQuietFrames();

    mutable std::mutex _mutex;
    std::map<std::string, std::optional<BackendAnswer>> _forcedAnswers;
    std::vector<Exchange> _exchanges;
    int _port = 0;
    std::string _host;
    std::optional<BackendServer> _backend;
    /// Bound to the port while the back end is away, never listening.
    Files::Descriptor _portHolder;
};

} // namespace Kivo::Testing
