#pragma once

#include <filesystem>
#include <string>

#include "platform/package/format/manifest.h"
#include "platform/package/format/signing.h"
#include "platform/package/package_services.h"

/// Makes packages from content folders. Needs no running app; every function throws when it cannot.
namespace Kivo::PackageBuilder {

struct Request {
    std::string packageName = "DefaultPackage";
    std::string version;
    /// Each entry of this folder, file or folder, becomes one bundle. No two files may have the same name.
    std::filesystem::path contentFolder;
    /// The flat folder that a web server serves. What earlier builds put there stays.
    std::filesystem::path outputFolder;
    /// Without it, bundles are stored plain.
    const IBundleEncryption* encryption = nullptr;
    /// Without it, the manifest is one that no app accepts from a server.
    const SigningKey* key = nullptr;
};

/// Writes the bundles, then the manifest, and switches the version file last, so that the folder can be
/// served meanwhile.
Manifest Build(const Request& request);

/// Makes a version that was built into `outputFolder` the one packed with the app, in place of any other,
/// and packs the key that updates must be signed for.
void PackWithApp(const Manifest& manifest, const PublicKey& key, const std::filesystem::path& outputFolder,
                 const std::filesystem::path& resourcesFolder);

} // namespace Kivo::PackageBuilder
