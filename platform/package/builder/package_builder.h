#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/package/format/manifest.h"
#include "platform/package/format/signing.h"
#include "platform/package/package_services.h"

/// Makes packages from content folders. Needs no running app; every function throws when it cannot.
namespace Kivo::PackageBuilder {

struct Request {
    std::string packageName = "DefaultPackage";
    std::string version;
    /// Each entry of this folder, file or folder, becomes one bundle. No two files may have the same name,
    /// and it may hold only regular files and folders.
    std::filesystem::path contentFolder;
    /// The flat folder that a web server serves, outside the content folder. What earlier builds put there
    /// stays.
    std::filesystem::path outputFolder;
    /// Without it, bundles are stored plain.
    const IBundleEncryption* encryption = nullptr;
    /// Without it, the manifest is one that no app accepts from a server.
    const SigningKey* key = nullptr;
    /// Runs once the version's bundles and manifest are in the output folder, before the version file
    /// switches to it. What it throws fails the build.
    std::function<void(const Manifest&)> beforeSwitch;
};

/// Writes the bundles, then the manifest, and switches the version file last, so that the folder can be
/// served meanwhile. Refuses what it cannot build before it writes anything, and a build that fails later
/// takes back what it wrote, so that the folder is as it found it.
Manifest Build(const Request& request);

/// The version that the output folder's version file names, absent when there is no such file. Throws when
/// that file holds no version.
std::optional<std::string> ServedVersion(const std::filesystem::path& outputFolder,
                                         std::string_view packageName);

/// Makes a version that was built into `outputFolder` the one packed with the app, in place of any other,
/// and packs the key that updates must be signed for.
void PackWithApp(const Manifest& manifest, const PublicKey& key, const std::filesystem::path& outputFolder,
                 const std::filesystem::path& resourcesFolder);

} // namespace Kivo::PackageBuilder
