#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/app_test.h"
#include "tests/support/http_server.h"
#include "tests/support/process.h"

namespace Kivo::Testing {

/// A small game whose version "1" is packed with the app, and a server for its updates. The game logs
/// "game EDITION says TITLE.", and its title is the version that it was published with.
class LauncherTest : public AppTest {
protected:
    /// May change the server's answer for a file.
    using Fault = std::function<void(const std::string& file, HttpServer::Response&)>;

    void SetUp() override;
    void OnStarted() override;

    void WriteContent(const std::string& file, std::string_view content);
    void UseGameplay(const std::string& edition);
    void Publish(const std::string& version, bool builtIn = false);
    /// Publishes the version with its bundles scrambled with another key than the app's. It is built into a
    /// folder of its own, as for another app, and then put among the server's files.
    void PublishScrambledWith(int scrambleKey, const std::string& version);
    /// Writes the HotUpdateConfig, with further members such as `, "hotUpdateDlls": []`.
    void Configure(const std::string& more = "");
    void SetFault(Fault fault);
    /// Answers every file whose name contains `part` with the response.
    void AnswerWith(const std::string& part, const HttpServer::Response& response);

    /// Answers each request first with these redirects in turn, each a status and the size of its page,
    /// and then as before; the fault changes only that last answer.
    void RedirectThrough(std::vector<std::pair<int, std::size_t>> hops);

    /// Starts a new app, with a clear log, on its boot scene.
    void Boot(int hotUpdate = 1);
    /// The same in a process of its own, which quits when it has logged `until`. It updates by its own
    /// --pref, or without one by the preference that an earlier process saved.
    Process BootProcess(const std::string& until, bool setsHotUpdate = true);

    /// The bundle files that the server was asked for since the last call.
    std::vector<std::string> TakeFetchedBundles();
    std::vector<std::string> CachedFiles() const;

private:
    void Pack(std::vector<std::string> arguments, const std::string& version,
              const std::filesystem::path& out);
    HttpServer::Response Serve(const HttpServer::Request& request);

    std::mutex _faultMutex;
    Fault _fault;
    std::vector<std::pair<int, std::size_t>> _hops;
    std::size_t _seenRequests = 0;

protected:
    HttpServer server{[this](const HttpServer::Request& request) { return Serve(request); }};
};

} // namespace Kivo::Testing
