#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/package/builder/package_builder.h"
#include "platform/package/packages.h"
#include "tests/support/app_test.h"
#include "tests/support/http_server.h"

namespace Kivo::Testing {

/// Files by their path in a content folder.
using Content = std::map<std::string, std::string>;

/// An app with one package, and a server that serves what the test publishes.
class PackageTest : public AppTest {
protected:
    using Response = HttpServer::Response;
    /// Changes the server's answer for a file, on the server's threads.
    using Fault = std::function<void(Response&)>;

    static constexpr Seconds Timeout{60};
    static constexpr DownloadSettings Settings{.parallelFiles = 10, .furtherAttempts = 3, .timeout = Timeout};

    void OnStarted() override;

    Manifest Publish(const std::string& version, const Content& content,
                     const IBundleEncryption* encryption = nullptr);
    /// Publishes the version and packs it with the app.
    Manifest Install(const std::string& version, const Content& content);
    /// Applies to every file whose name ends with the text; a null fault ends it.
    void SetFault(const std::string& fileNameEnd, Fault fault);
    /// The addresses requested so far, with their queries, whose paths end with the text.
    std::vector<std::string> Requested(std::string_view pathEnd) const;

    /// Runs frames until the operation has finished.
    template <class Operation>
    std::shared_ptr<Operation> Finish(std::shared_ptr<Operation> operation) {
        EXPECT_TRUE(RunUntil([&] { return operation->IsDone(); }));
        return operation;
    }

    /// Waits, without running a frame, until no job is left.
    static void WaitForWorkers();

    PackageParameters Parameters(PlayMode mode = PlayMode::HostPlayMode) const;
    /// Initialises the package, and returns the version that it opens.
    std::string Open(PlayMode mode = PlayMode::HostPlayMode);
    /// Activates the server's current version, and returns its downloader, not yet started.
    std::shared_ptr<Downloader> Prepare(const DownloadSettings& settings = Settings);
    /// All the steps of an update. Returns how many files it downloaded.
    int Update();
    /// The asset's bytes, or "failed: " and the error.
    std::string Load(const std::string& location);

    std::filesystem::path PackageFolder() const;
    std::filesystem::path CachePath(const Manifest& manifest, const std::string& location) const;
    /// The names of all files below the package's folder.
    std::set<std::string> StoredFiles() const;

    static std::string FileOf(const Manifest& manifest, const std::string& location);

    Package* package = nullptr;
    SigningKey key = SigningKey::Generate();
    const std::filesystem::path published = folder / "published";

private:
    Response Answer(const HttpServer::Request& request);

    std::mutex _faultsMutex;
    std::map<std::string, Fault> _faults;
    HttpServer _server{[this](const HttpServer::Request& request) { return Answer(request); }};
};

} // namespace Kivo::Testing
