/*
 * Wraps the package operations in calls that create them on the shared PackageState and start them
 * at once, except for a downloader, which waits for BeginDownload. Initialize has to come first,
 * since it replaces the state from the constructor, and the other operations require an
 * initialized one. Failures are logged here for some calls only.
 */
#include "platform/package/package.h"

#include <utility>

#include "platform/engine/core/app.h"
#include "platform/engine/data/format.h"
#include "platform/package/operations/initialize_operation.h"
#include "platform/package/operations/update_operations.h"
#include "platform/package/packages.h"

namespace Kivo {
namespace {

template <class Operation>
std::shared_ptr<Operation> Started(std::shared_ptr<Operation> operation, int priority = 0) {
    // The first step may end the operation, so callers can receive one that is already finished.
    Packages::StartOperation(operation, priority);
    return operation;
}

/// For the operations whose callers commonly look only at the status.
void LogFailure(AsyncOperation& operation, LogType type, std::string action) {
    // Attached before the caller receives the operation, so the failure is logged ahead of the
    // caller's own handlers.
    operation.WhenCompleted([type, action = std::move(action)](const AsyncOperation& finished) {
        if (!finished.Succeeded()) {
            Debug::Write(type, Format("Cannot {}: {}", action, finished.Error()));
        }
    });
}

} // namespace

// The state with default parameters lets Version() answer with an empty string before Initialize
// is called.
Package::Package(std::string name)
    : _name(std::move(name)), _state(std::make_shared<PackageState>(_name, PackageParameters())) {}

std::string Package::Version() const {
    return _state->active.manifest ? _state->active.manifest->Version() : std::string();
}

std::filesystem::path Package::SandboxRoot() {
    return App::Options().dataFolder / "packages";
}

std::shared_ptr<VersionOperation> Package::Initialize(PackageParameters parameters) {
    // A new state, not a changed one: operations still under way hold the previous state and
    // cannot alter this one.
    _state = std::make_shared<PackageState>(_name, std::move(parameters));
    return Started(std::make_shared<InitializeOperation>(_state, SandboxRoot() / _name));
}

std::shared_ptr<VersionOperation> Package::RequestVersion(bool appendTimeStamp, Seconds timeout) {
    auto request = std::make_shared<RequestVersionOperation>(_state, appendTimeStamp, timeout);
    LogFailure(*request, LogType::Warning, "get the version of " + _name);
    return Started(std::move(request));
}

std::shared_ptr<AsyncOperation> Package::UpdateManifest(std::string version, bool saveVersion,
                                                        Seconds timeout) {
    // No failure is logged for this call, so the caller has to look at the operation's status and
    // error.
    return Started(
        std::make_shared<UpdateManifestOperation>(_state, std::move(version), saveVersion, timeout));
}

std::shared_ptr<Downloader> Package::CreateDownloader(const DownloadSettings& settings) {
    // The list of missing files is made now, so this belongs after a finished UpdateManifest. An
    // uninitialized package throws to the caller here instead of failing an operation.
    return std::make_shared<Downloader>(*_state, settings);
}

std::shared_ptr<AsyncOperation> Package::ClearUnusedCacheFiles() {
    auto clearing = std::make_shared<ClearCacheOperation>(_state);
    LogFailure(*clearing, LogType::Warning, "clear the cache of " + _name);
    return Started(std::move(clearing));
}

std::shared_ptr<AsyncOperation> Package::GiveUpVersion() {
    auto giveUp = std::make_shared<GiveUpOperation>(_state);
    LogFailure(*giveUp, LogType::Warning, "give up the version of " + _name);
    return Started(std::move(giveUp));
}

AssetHandle Package::LoadAsset(std::string location, int priority) {
    // The operation gets a copy, because the next line moves the location into the log text.
    auto load = std::make_shared<AssetOperation>(_state, location);
    LogFailure(*load, LogType::Error, "load the asset " + std::move(location));
    return AssetHandle(Started(std::move(load), priority));
}

std::shared_ptr<AsyncOperation> Package::LoadScene(std::string location, int priority) {
    // The scene is loaded before the operation succeeds, so handlers that see success run after
    // Scene::Load.
    auto load = std::make_shared<SceneOperation>(_state, location);
    LogFailure(*load, LogType::Error, "load the scene " + std::move(location));
    return Started(std::move(load), priority);
}

} // namespace Kivo
