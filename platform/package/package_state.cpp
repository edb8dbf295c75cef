/*
 * Holds what a package's operations share, and works out by play mode where a version's files come
 * from. Resolve notes which bundles of a manifest are built in; MissingBundles then leaves out
 * those and the cached ones, and the rest is to be downloaded. Resolve must come first, since a
 * bundle it has not noted counts as missing unless it is cached.
 */
#include "platform/package/package_state.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/core/app.h"
#include "platform/engine/data/format.h"
#include "platform/package/format/package_files.h"

namespace Kivo {

// The argument is moved from by the time the reader is made, so the reader takes the decryption
// from the member. That needs `parameters` declared before `reader`.
PackageState::PackageState(std::string packageName, PackageParameters packageParameters)
    : name(std::move(packageName)),
      parameters(std::move(packageParameters)),
      reader(std::make_shared<AssetReader>(parameters.decryption)) {}

bool PackageState::UsesServer() const {
    return parameters.playMode == PlayMode::HostPlayMode || parameters.playMode == PlayMode::WebPlayMode;
}

void PackageState::RequireInitialized() const {
    if (!initialized) {
        throw std::runtime_error(Format("The package {} is not initialised", name));
    }
}

std::filesystem::path PackageState::LocalManifestPath() const {
    if (parameters.playMode == PlayMode::EditorSimulateMode) {
        return parameters.simulateManifestPath;
    }
    return PackageFiles::BuiltinManifestPath(App::Options().resourcesFolder, name);
}

ResolvedVersion PackageState::Resolve(std::shared_ptr<const Manifest> manifest) const {
    ResolvedVersion version{.manifest = std::move(manifest)};
    if (!version.manifest) {
        return version;
    }
    for (const BundleRecord& bundle : version.manifest->Bundles()) {
        if (!UsesServer() || parameters.builtinQuery->Query(name, bundle.FileName(), bundle.fileCrc)) {
            // The set holds addresses of the manifest's own records, so they are good only while
            // `manifest` is held.
            version.builtinBundles.insert(&bundle);
        }
    }
    return version;
}

std::vector<const BundleRecord*> PackageState::MissingBundles(const ResolvedVersion& version) const {
    std::vector<const BundleRecord*> missing;
    if (!KeepsVersions() || !version.manifest) {
        return missing;
    }
    for (const BundleRecord& bundle : version.manifest->Bundles()) {
        if (!version.builtinBundles.contains(&bundle) && !cache->Contains(bundle)) {
            missing.push_back(&bundle);
        }
    }
    return missing;
}

} // namespace Kivo
