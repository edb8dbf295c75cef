#include "tests/platform/package/package_test.h"

#include <thread>

#include "platform/engine/data/files.h"
#include "platform/package/format/package_files.h"

namespace Kivo::Testing {
namespace {

namespace fs = std::filesystem;

class ServerAddresses final : public IRemoteAddresses {
public:
    explicit ServerAddresses(std::string server) : _server(std::move(server)) {}

    std::string GetRemoteMainURL(const std::string& fileName) const override {
        return _server + "/main/" + fileName;
    }
    std::string GetRemoteFallbackURL(const std::string& fileName) const override {
        return _server + "/fallback/" + fileName;
    }

private:
    std::string _server;
};

class FolderQuery final : public IBuiltinQuery {
public:
    bool Query(const std::string& packageName, const std::string& fileName,
               const std::string&) const override {
        return fs::exists(PackageFiles::BuiltinManifestPath(App::Options().resourcesFolder, packageName)
                              .replace_filename(fileName));
    }
};

} // namespace

void PackageTest::OnStarted() {
    Packages::Initialize();
    package = &Packages::CreatePackage("DefaultPackage");
}

Manifest PackageTest::Publish(const std::string& version, const Content& content,
                              const IBundleEncryption* encryption) {
    fs::remove_all(folder / "content");
    for (const auto& [path, bytes] : content) {
        Files::Write(folder / "content" / path, bytes);
    }
    return PackageBuilder::Build({.version = version,
                                  .contentFolder = folder / "content",
                                  .outputFolder = published,
                                  .encryption = encryption,
                                  .key = &key});
}

Manifest PackageTest::Install(const std::string& version, const Content& content) {
    Manifest manifest = Publish(version, content);
    PackageBuilder::Changes changes;
    const fs::path staged =
        PackageBuilder::StageWithApp(manifest, published, options.resourcesFolder, changes);
    PackageBuilder::PackWithApp(manifest, key.Public(), options.resourcesFolder, staged, changes);
    changes.Keep();
    return manifest;
}

void PackageTest::SetFault(const std::string& fileNameEnd, Fault fault) {
    const std::lock_guard lock(_faultsMutex);
    _faults[fileNameEnd] = std::move(fault);
}

PackageTest::Response PackageTest::Answer(const HttpServer::Request& request) {
    const std::optional<std::string> file = Files::Read(published / fs::path(request.path).filename());
    Response response{.status = file ? 200 : 404, .body = file.value_or("")};
    const std::lock_guard lock(_faultsMutex);
    for (const auto& [fileNameEnd, fault] : _faults) {
        if (fault && request.path.ends_with(fileNameEnd)) {
            fault(response);
        }
    }
    return response;
}

std::vector<std::string> PackageTest::Requested(std::string_view pathEnd) const {
    std::vector<std::string> targets;
    for (const HttpServer::Request& request : _server.Requests()) {
        if (request.path.ends_with(pathEnd)) {
            targets.push_back(request.target);
        }
    }
    return targets;
}

void PackageTest::WaitForWorkers() {
    while (!Workers::IsIdle()) {
        std::this_thread::sleep_for(200us);
    }
}

PackageParameters PackageTest::Parameters(PlayMode mode) const {
    return {.playMode = mode,
            .builtinQuery = std::make_shared<FolderQuery>(),
            .remoteAddresses = std::make_shared<ServerAddresses>(_server.Url())};
}

std::string PackageTest::Open(PlayMode mode) {
    const auto initialization = Finish(package->Initialize(Parameters(mode)));
    EXPECT_EQ(initialization->Error(), "");
    return initialization->PackageVersion();
}

std::shared_ptr<Downloader> PackageTest::Prepare(const DownloadSettings& settings) {
    const auto version = Finish(package->RequestVersion(true, Timeout));
    EXPECT_EQ(Finish(package->UpdateManifest(version->PackageVersion(), true, Timeout))->Error(), "");
    return package->CreateDownloader(settings);
}

int PackageTest::Update() {
    const auto downloader = Prepare();
    if (downloader->TotalDownloadCount() > 0) {
        downloader->BeginDownload();
        EXPECT_EQ(Finish(downloader)->Error(), "");
    }
    EXPECT_EQ(Finish(package->ClearUnusedCacheFiles())->Error(), "");
    return downloader->TotalDownloadCount();
}

std::string PackageTest::Load(const std::string& location) {
    const AssetHandle asset = package->LoadAsset(location);
    EXPECT_TRUE(RunUntil([&] { return asset.IsDone(); }));
    return asset.Succeeded() ? asset.Text() : "failed: " + asset.Error();
}

fs::path PackageTest::PackageFolder() const {
    return Package::SandboxRoot() / package->Name();
}

fs::path PackageTest::CachePath(const Manifest& manifest, const std::string& location) const {
    return PackageFolder() / "CacheFiles" / FileOf(manifest, location);
}

std::set<std::string> PackageTest::StoredFiles() const {
    std::set<std::string> names;
    std::error_code noFolder;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(PackageFolder(), noFolder)) {
        if (!entry.is_directory()) {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

std::string PackageTest::FileOf(const Manifest& manifest, const std::string& location) {
    return manifest.Locate(location).bundle.FileName();
}

} // namespace Kivo::Testing
