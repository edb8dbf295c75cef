#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/package/package_services.h"

namespace Kivo {

enum class PlayMode {
    /// The output of Packages::SimulateBuild.
    EditorSimulateMode,
    /// The version packed with the app. Neither the server nor the cache is touched.
    OfflinePlayMode,
    /// Versions from the server, downloaded ahead of their use and kept for the next start.
    HostPlayMode,
    /// Versions from the server, each bundle fetched when it is first loaded. No version is kept.
    WebPlayMode,
};

std::string_view ToString(PlayMode mode);

struct PackageParameters {
    PlayMode playMode = PlayMode::OfflinePlayMode;
    /// Without it, bundles are read as they are stored.
    std::shared_ptr<const IBundleDecryption> decryption;
    /// The host and web modes need these two.
    std::shared_ptr<const IBuiltinQuery> builtinQuery;
    std::shared_ptr<const IRemoteAddresses> remoteAddresses;
    /// The editor simulation needs this.
    std::filesystem::path simulateManifestPath;
};

} // namespace Kivo
