/*
 * Finds the version that a package starts with and marks the package as initialized. Without a
 * server the local manifest decides alone, and its absence is an error. With one, a worker reads
 * the built-in manifest and the key and opens the cache, then the main thread prefers a complete
 * saved version to the built-in one. The worker only fills a Findings value, and the package state
 * changes on the main thread.
 */
#include "platform/package/operations/initialize_operation.h"

#include <stdexcept>

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/resources.h"
#include "platform/package/format/package_files.h"

namespace Kivo {
namespace {

/// Null when there is no such file.
std::shared_ptr<const Manifest> ReadLocalManifest(const std::filesystem::path& path) {
    std::optional<std::string> file = Files::Read(path);
    return file ? std::make_shared<Manifest>(Manifest::ParseTrusted(std::move(*file))) : nullptr;
}

std::optional<PublicKey> ReadPublicKey() {
    return PublicKey::Parse(Resources::LoadText(PackageFiles::PublicKeyResource).value_or(""));
}

} // namespace

void InitializeOperation::Begin() {
    if (_package->UsesServer()) {
        OpenCache();
    } else {
        OpenLocalVersion();
    }
}

void InitializeOperation::OpenLocalVersion() {
    const std::filesystem::path path = _package->LocalManifestPath();
    RunThen([path] { return ReadLocalManifest(path); },
            [this, path](std::shared_ptr<const Manifest> manifest) {
                if (!manifest) {
                    throw std::runtime_error(
                        Format("The package {} has no manifest at {}", _package->name, path.string()));
                }
                Activate(_package->Resolve(std::move(manifest)));
            });
}

void InitializeOperation::OpenCache() {
    // Checked here because the code that builds download addresses later uses the remote addresses
    // without a test of its own.
    if (!_package->parameters.builtinQuery || !_package->parameters.remoteAddresses) {
        throw std::invalid_argument(
            Format("{} needs a built-in query and remote addresses", _package->parameters.playMode));
    }
    const auto inspect = [builtinPath = _package->LocalManifestPath(), folder = _cacheFolder] {
        Findings findings{.builtin = ReadLocalManifest(builtinPath), .publicKey = ReadPublicKey()};
        // The cache is constructed with the built-in manifest, so that has to be read first. A
        // null one is no error on this path.
        findings.cache = std::make_shared<PackageCache>(folder, findings.builtin);
        findings.saved = findings.cache->Open(findings.publicKey);
        return findings;
    };
    RunThen(inspect, [this](const Findings& findings) {
        _package->cache = findings.cache;
        _package->publicKey = findings.publicKey;
        Activate(ChooseVersion(findings));
    });
}

ResolvedVersion InitializeOperation::ChooseVersion(const Findings& findings) const {
    if (findings.saved && _package->KeepsVersions()) {
        ResolvedVersion saved = _package->Resolve(findings.saved);
        // One lost bundle is enough to reject the saved version, and the start then falls back to
        // the built-in one.
        if (_package->MissingBundles(saved).empty()) {
            return saved;
        }
        Debug::LogWarning(Format("The saved version {} of {} has lost files and is given up",
                                 findings.saved->Version(), _package->name));
        findings.cache->ForgetSavedVersion();
    }
    return _package->Resolve(findings.builtin);
}

void InitializeOperation::Activate(ResolvedVersion version) {
    _package->active = std::move(version);
    _package->initialized = true;
    // Without a manifest the operation still succeeds, with an empty version. Loading an asset
    // then fails until an update has activated a version.
    SucceedWith(_package->active.manifest ? _package->active.manifest->Version() : std::string());
}

} // namespace Kivo
