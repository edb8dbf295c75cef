/*
 * A load builds its read request on the main thread, reads the bytes on a worker, and returns them
 * to the main thread, where OnLoaded may still reject them. Scene loading follows the same path
 * and only adds the opening of the scene in that hook. If the hook throws something other than a
 * passing failure and the package has a cache, a second job gives the version up before the
 * operation fails with the original message.
 */
#include "platform/package/operations/asset_operation.h"

#include <stdexcept>
#include <variant>

#include "platform/engine/data/format.h"
#include "platform/engine/scene/scene.h"
#include "platform/package/package_state.h"

namespace Kivo {
namespace {

AssetReader::Request RequestFor(const PackageState& package, const std::string& location) {
    package.RequireInitialized();
    const std::shared_ptr<const Manifest>& manifest = package.active.manifest;
    if (!manifest) {
        throw std::runtime_error(Format("The package {} has no version on this device", package.name));
    }
    AssetReader::Request request{.manifest = manifest, .location = manifest->Locate(location)};
    const BundleRecord& bundle = request.location.bundle;
    // The lookup compares the address of the record, not its contents. Only a bundle outside this
    // set gets a cache and a download address.
    if (package.active.builtinBundles.contains(&bundle)) {
        request.path = package.LocalManifestPath().replace_filename(bundle.FileName());
    } else {
        request.path = package.cache->PathOf(bundle);
        request.cache = package.cache;
        request.url = package.parameters.remoteAddresses->GetRemoteMainURL(bundle.FileName());
    }
    return request;
}

} // namespace

AssetOperation::AssetOperation(std::shared_ptr<PackageState> package, std::string location)
    : _package(std::move(package)), _location(std::move(location)) {}

void AssetOperation::Begin() {
    AssetReader::Request request = RequestFor(*_package, _location);
    // Kept before the request moves into the job, because Take needs it to name the version to
    // give up.
    _manifest = request.manifest;
    auto read = [reader = _package->reader, request = std::move(request)] {
        return TextAsset{request.location.asset.name, reader->Read(request)};
    };
    RunThen(std::move(read), [this](TextAsset asset) { Take(std::move(asset)); });
}

void AssetOperation::Take(TextAsset asset) {
    try {
        OnLoaded(asset);
    } catch (const std::exception& error) {
        if (IsPassingFailure(error) || !_package->cache) {
            throw;
        }
        // The bytes are those that the version signed, so opened again it would fail here at every start.
        RunThen([cache = _package->cache, manifest = _manifest] { cache->GiveUp(*manifest); },
                [error = std::string(error.what())](std::monostate) { throw std::runtime_error(error); });
        return;
    }
    // Stored only once OnLoaded has accepted it, so Asset() stays null after a failed load.
    _asset = std::make_shared<TextAsset>(std::move(asset));
    Succeed();
}

void SceneOperation::OnLoaded(const TextAsset& asset) {
    Scene::Load(asset.bytes);
}

const std::string& AssetHandle::Text() const {
    if (!Succeeded()) {
        throw std::runtime_error(IsDone() ? Error() : "The asset has not been loaded yet");
    }
    return Asset()->bytes;
}

} // namespace Kivo
