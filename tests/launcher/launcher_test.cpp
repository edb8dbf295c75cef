/*
 * Packs a small game, serves it over HTTP and boots the launcher on it, in this process or in a
 * child. Publishing writes into the server's folder, and Serve reads from there at each request,
 * so new files count at once. Serve first works through the redirects, then looks up the file, and
 * lets the fault change the answer last. One mutex guards the redirects and the fault between the
 * test and the request handler.
 */
#include "tests/launcher/launcher_test.h"

#include "launcher/launcher.h"
#include "platform/engine/data/preferences.h"

namespace Kivo::Testing {

namespace fs = std::filesystem;

void LauncherTest::SetUp() {
    CopyResources("launcher/resources");
    Configure();
    UseGameplay("a");
    WriteContent("Kivo.Engine.meta", R"({"assembly": "Kivo.Engine", "types": ["UIText"]})");
    WriteContent("SampleScene.json",
                 R"({"objects": [{"name": "game", "components": [{"type": "Greeter"}]}]})");
    // Pack passes this key to every build, so it has to exist before the first Publish, and so do
    // the content files written above.
    ASSERT_EQ(Process("bin/kivo-pack", {"keygen", "--key", folder / "key"}).Wait(), 0);
    Publish("1", true);
}

void LauncherTest::OnStarted() {
    RegisterLauncherTypes();
}

void LauncherTest::WriteContent(const std::string& file, std::string_view content) {
    Files::Write(folder / "content" / file, content);
}

void LauncherTest::UseGameplay(const std::string& edition) {
    // Each edition is stored under the same name, so the next publish replaces the gameplay. A
    // library that was not built makes value() throw.
    WriteContent("Gameplay.so",
                 Files::Read(BuildPath("lib/liblauncher_gameplay_" + edition + ".so")).value());
}

void LauncherTest::Publish(const std::string& version, bool builtIn) {
    std::vector<std::string> arguments;
    // A built-in version goes to the app's resources as well as to the server.
    if (builtIn) {
        arguments = {"--builtin", options.resourcesFolder};
    }
    Pack(arguments, version, folder / "server");
}

void LauncherTest::PublishScrambledWith(int scrambleKey, const std::string& version) {
    const fs::path apart = folder / ("scrambled-" + version);
    Pack({"--scramble-key", std::to_string(scrambleKey)}, version, apart);
    // Without overwrite_existing the copy would throw on a name that is already published. Files
    // with other names stay on the server.
    fs::copy(apart, folder / "server", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void LauncherTest::Pack(std::vector<std::string> arguments, const std::string& version, const fs::path& out) {
    WriteContent("title.txt", version);
    // The common arguments go in front, so that "build" comes first and the caller's options last.
    arguments.insert(arguments.begin(), {"build", "--key", folder / "key", "--version", version, "--content",
                                         folder / "content", "--out", out});
    Process pack("bin/kivo-pack", arguments);
    ASSERT_EQ(pack.Wait(), 0) << pack.Output();
}

void LauncherTest::Configure(const std::string& more) {
    WriteResource("HotUpdateConfig.json", R"({"hostServerIP": ")" + server.Url("/base") + '"' + more + "}");
}

void LauncherTest::SetFault(Fault fault) {
    // An empty function, as from nullptr, turns the fault off.
    const std::lock_guard lock(_faultMutex);
    _fault = std::move(fault);
}

void LauncherTest::AnswerWith(const std::string& part, const HttpServer::Response& response) {
    SetFault([part, response](const std::string& file, HttpServer::Response& answer) {
        // An empty `part` is found in every name, so it replaces the answer for all files.
        if (file.find(part) != std::string::npos) {
            answer = response;
        }
    });
}

void LauncherTest::RedirectThrough(std::vector<std::pair<int, std::size_t>> hops) {
    const std::lock_guard lock(_faultMutex);
    _hops = std::move(hops);
}

void LauncherTest::Boot(int hotUpdate) {
    // The old app stops before the log is cleared, so nothing that it logs on its way out remains.
    // The preference is set before the boot scene loads, so that the scene starts with it.
    Stop();
    ClearLog();
    Start();
    Preferences::Instance().SetInt("HotUpdate", hotUpdate);
    LoadBootScene();
}

Process LauncherTest::BootProcess(const std::string& until, bool setsHotUpdate) {
    std::vector<std::string> arguments{"--resources", options.resourcesFolder,
                                       "--data",      options.dataFolder,
                                       "--headless",  "--until",
                                       until,         "--timeout",
                                       "60"};
    if (setsHotUpdate) {
        arguments.insert(arguments.end(), {"--pref", "HotUpdate=1"});
    }
    return {"bin/kivo-sample", arguments};
}

std::vector<std::string> LauncherTest::TakeFetchedBundles() {
    std::vector<std::string> bundles;
    // The member index keeps its place between calls: after five requests the next call starts at
    // index 5.
    for (const auto requests = server.Requests(); _seenRequests < requests.size(); ++_seenRequests) {
        if (const fs::path path = requests[_seenRequests].path; path.extension() == ".bundle") {
            bundles.push_back(path.filename());
        }
    }
    return bundles;
}

std::vector<std::string> LauncherTest::CachedFiles() const {
    std::vector<std::string> files;
    // The iterator throws if the data folder does not exist yet.
    for (const auto& entry : fs::recursive_directory_iterator(options.dataFolder)) {
        if (entry.is_regular_file() && entry.path().string().find("/CacheFiles/") != std::string::npos) {
            files.push_back(entry.path().filename());
        }
    }
    return files;
}

HttpServer::Response LauncherTest::Serve(const HttpServer::Request& request) {
    // A redirected request's path starts with "/hop" and the number of redirects behind it.
    std::size_t hop = 0;
    std::string target = request.target;
    if (target.starts_with("/hop")) {
        // The hop is a single digit, which limits a test to nine redirects. "/hop2/base/x" gives
        // hop 2 and leaves "/base/x".
        hop = target.at(4) - '0';
        target.erase(0, 5);
    }
    // The lock is held until the return, so a fault that sleeps also holds up other requests and
    // SetFault.
    const std::lock_guard lock(_faultMutex);
    // With two hops, a request goes to "/hop1", then to "/hop2", and there 2 < 2 fails and the
    // file is served.
    if (hop < _hops.size()) {
        const auto [status, pageBytes] = _hops[hop];
        return HttpServer::Redirect(status, "/hop" + std::to_string(hop + 1) + target, pageBytes);
    }

    const fs::path path = target.substr(0, target.find('?'));
    const auto content = path.parent_path() == "/base/CDN/PC/v1.0.0"
                             ? Files::Read(folder / "server" / path.filename())
                             : std::nullopt;
    HttpServer::Response response{.status = content ? 200 : 404, .body = content.value_or("")};
    if (_fault) {
        _fault(path.filename(), response);
    }
    return response;
}

} // namespace Kivo::Testing
