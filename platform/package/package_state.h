#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/package/package_parameters.h"
#include "platform/package/storage/asset_reader.h"

namespace Kivo {

/// A version, with what the app knows about its files.
struct ResolvedVersion {
    /// Null when the package has no version.
    std::shared_ptr<const Manifest> manifest;
    std::unordered_set<const BundleRecord*> builtinBundles;
    /// Whether to save it once it is complete.
    bool save = false;
};

/// What the operations of one initialisation of a package share. Main thread; a job takes copies of the
/// members it needs.
class PackageState {
public:
    PackageState(std::string packageName, PackageParameters packageParameters);

    bool UsesServer() const;
    /// Whether files are downloaded ahead of their use, and a version is kept for the next start.
    bool KeepsVersions() const { return parameters.playMode == PlayMode::HostPlayMode; }
    /// Throws std::runtime_error unless it is.
    void RequireInitialized() const;

    /// The manifest that came with the app or from the simulated build. Its bundle files are beside it.
    std::filesystem::path LocalManifestPath() const;

    /// Finds out which files of the manifest are built in.
    ResolvedVersion Resolve(std::shared_ptr<const Manifest> manifest) const;
    /// The files that must be downloaded before the version is complete.
    std::vector<const BundleRecord*> MissingBundles(const ResolvedVersion& version) const;

    const std::string name;
    const PackageParameters parameters;
    const std::shared_ptr<AssetReader> reader;

    bool initialized = false;
    /// These two are absent in the modes without a server, and the key also when the app has none.
    std::shared_ptr<PackageCache> cache;
    std::optional<PublicKey> publicKey;
    ResolvedVersion active;
};

} // namespace Kivo
