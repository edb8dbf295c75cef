#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/package/operations/asset_operation.h"
#include "platform/package/operations/downloader.h"
#include "platform/package/package_parameters.h"

namespace Kivo {

/// A named set of assets, of which one version is active at a time. Main thread.
///
/// Operations come back started, and fail unless an initialisation has succeeded.
/// In the modes without a server, the requests and the clean-up succeed at once and change nothing.
class Package {
public:
    explicit Package(std::string name);

    const std::string& Name() const { return _name; }
    /// The active version; empty when there is none.
    std::string Version() const;
    /// The writable folder in which each package has a folder of its name, with "CacheFiles" in it.
    static std::filesystem::path SandboxRoot();

    /// Opens the saved version if it is complete, and otherwise the built-in one. A package with a server
    /// may have neither. Calling it again starts afresh.
    std::shared_ptr<VersionOperation> Initialize(PackageParameters parameters);

    /// Asks the server for the current version. The reason of a failure is logged as a warning.
    std::shared_ptr<VersionOperation> RequestVersion(bool appendTimeStamp, Seconds timeout);

    /// Fetches that version's manifest, checks its signature and makes it the active one. With `saveVersion`
    /// it becomes the version that the next start opens, but only once all its files are on the device.
    /// When files must be downloaded, those that neither it nor the saved version lists are deleted first.
    std::shared_ptr<AsyncOperation> UpdateManifest(std::string version, bool saveVersion, Seconds timeout);

    /// For the files of the active version that are neither cached nor built in. It is not started yet.
    /// Throws std::runtime_error unless an initialisation has succeeded.
    std::shared_ptr<Downloader> CreateDownloader(const DownloadSettings& settings);

    /// Deletes the cache files that neither the active nor the saved version lists.
    std::shared_ptr<AsyncOperation> ClearUnusedCacheFiles();

    /// Gives the active version up if it is the one that the next start opens, for content that this device
    /// cannot use, such as gameplay code that does not load here. The next start then opens the built-in
    /// version, and an update that brings this one again finds its files still there. The active version
    /// stays active. Logs a warning when it gives one up.
    std::shared_ptr<AsyncOperation> GiveUpVersion();

    /// A location is a file name, with or without its extension. The bytes are checked against the manifest;
    /// a damaged cache file is discarded and fetched again. A failure is logged as an error; after one of a
    /// cache file, the next start no longer opens this version.
    AssetHandle LoadAsset(std::string location, int priority = 0);

    /// As LoadAsset, for a scene that replaces the current one as soon as it has loaded. A scene that cannot
    /// be read also makes the next start no longer open this version.
    std::shared_ptr<AsyncOperation> LoadScene(std::string location, int priority = 0);

private:
    std::string _name;
    std::shared_ptr<PackageState> _state;
};

} // namespace Kivo
