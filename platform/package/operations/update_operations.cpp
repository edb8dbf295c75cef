/*
 * These operations ask for a version, switch to its manifest, clear the cache and give a version
 * up, leaving network and file work to worker jobs. An update fetches and verifies the manifest on
 * a worker, compares it with the device on the main thread, and may run a second job to settle the
 * files. Activate comes last, so a failure at an earlier point leaves the active version as it
 * was.
 */
#include "platform/package/operations/update_operations.h"

#include <stdexcept>
#include <system_error>

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "platform/package/format/package_files.h"
#include "platform/package/storage/transfers.h"

namespace Kivo {
namespace {

constexpr std::uint64_t MaxVersionFileSize = 256;

std::string UrlOf(const PackageState& package, const std::string& fileName) {
    return package.parameters.remoteAddresses->GetRemoteMainURL(fileName);
}

// Makes the address change with the clock. At 5 ms, an address ending in "a.txt" gets "?t=5" and
// one ending in "a.txt?x=1" gets "&t=5".
std::string WithTimeStamp(const std::string& url) {
    const auto now = std::chrono::floor<std::chrono::milliseconds>(Clock::UtcNow().time_since_epoch());
    return Format("{}{}t={}", url, url.find('?') == url.npos ? '?' : '&', now.count());
}

std::string FetchVersion(const std::string& url, Seconds timeout) {
    std::string version(Text::Trim(Transfers::FetchText(url, MaxVersionFileSize, timeout)));
    if (!PackageFiles::IsValidName(version)) {
        throw std::runtime_error(url + ": The answer is not a version");
    }
    return version;
}

/// The files of an update that was never completed must not take the room that this one needs.
void RemoveAbandonedFiles(PackageCache& cache, const Manifest& next) {
    try {
        cache.RemoveUnusedFiles(&next);
    } catch (const std::system_error& error) {
        // A failed clean-up costs only room, so it does not fail the update.
        Debug::LogWarning(error.what());
    }
}

/// Counts in the files that an interrupted update left. Returns whether all of them were there.
bool RecoverFiles(PackageCache& cache, const std::vector<const BundleRecord*>& bundles) {
    const std::stop_token shutdown = Workers::ShutdownToken();
    bool complete = true;
    for (const BundleRecord* bundle : bundles) {
        try {
            // The loop continues after a miss so that the other files are still checked. Once a
            // shutdown is requested, the rest count as missing without a check, which lets the job
            // end soon.
            if (shutdown.stop_requested() || !cache.Check(*bundle)) {
                complete = false;
            }
        } catch (const std::system_error& error) {
            // Downloaded again, in place of a file that may well be whole.
            Debug::LogWarning(error.what());
            complete = false;
        }
    }
    return complete;
}

} // namespace

void RequestVersionOperation::Begin() {
    _package->RequireInitialized();
    if (!_package->UsesServer()) {
        // Without a server, initialization fails unless it finds a manifest, so there is one to
        // ask here.
        SucceedWith(_package->active.manifest->Version());
        return;
    }
    std::string url = UrlOf(*_package, PackageFiles::VersionFileName(_package->name));
    if (_appendTimeStamp) {
        url = WithTimeStamp(url);
    }
    RunThen([url, timeout = _timeout] { return FetchVersion(url, timeout); },
            [this](std::string version) { SucceedWith(std::move(version)); });
}

void UpdateManifestOperation::Begin() {
    _package->RequireInitialized();
    if (!_package->UsesServer()) {
        Succeed();
        return;
    }
    // The version becomes part of a file name in the address, so it is checked before the address
    // is built.
    PackageFiles::RequireValidName(_version, "version");
    if (!_package->publicKey) {
        throw std::runtime_error(
            Format("No manifest can be verified: the resource {} is missing or not a key",
                   PackageFiles::PublicKeyResource));
    }
    // Also for the active version, which may have been published anew.
    const std::string url = UrlOf(*_package, PackageFiles::ManifestFileName(_package->name, _version));
    const auto fetch = [url, timeout = _timeout, key = *_package->publicKey,
                        active = _package->active.manifest] {
        std::string file = Transfers::FetchText(url, Manifest::MaxFileSize, timeout);
        // Identical bytes mean that the manifest is the one already in use, so the same object is
        // returned without parsing and verifying it again.
        if (active && active->File() == file) {
            return active;
        }
        return std::make_shared<const Manifest>(Manifest::ParseSigned(std::move(file), key));
    };
    RunThen(fetch, [this](std::shared_ptr<const Manifest> manifest) { TakeStock(std::move(manifest)); });
}

void UpdateManifestOperation::TakeStock(std::shared_ptr<const Manifest> manifest) {
    // A valid signature does not show that this is the manifest that was asked for, so the package
    // and the version are compared too.
    if (manifest->PackageName() != _package->name || manifest->Version() != _version) {
        throw std::runtime_error(Format("The manifest is for {} {}, not for {} {}", manifest->PackageName(),
                                        manifest->Version(), _package->name, _version));
    }
    _next = _package->Resolve(std::move(manifest));
    _next.save = _saveVersion && _package->KeepsVersions();

    std::vector<const BundleRecord*> missing = _package->MissingBundles(_next);
    // The second job is skipped only when no file is missing and there is nothing to save. If just
    // the saving is left, the job gets an empty list, RecoverFiles returns true and the version is
    // saved.
    if (missing.empty() && (!_next.save || _package->cache->OpensWith(*_next.manifest))) {
        Activate();
        return;
    }
    // An incomplete version is left for the downloader to save.
    auto settle = [cache = _package->cache, next = _next.manifest, save = _next.save,
                   missing = std::move(missing)] {
        // If two bundles are missing and only one turns out to be there, the version is not saved
        // and unused files are removed. It is activated all the same, and a downloader created
        // afterwards fetches the rest.
        if (!RecoverFiles(*cache, missing)) {
            RemoveAbandonedFiles(*cache, *next);
        } else if (save) {
            cache->SaveVersion(next);
        }
    };
    RunThen(std::move(settle), [this](std::monostate) { Activate(); });
}

void UpdateManifestOperation::Activate() {
    _package->active = std::move(_next);
    Succeed();
}

void ClearCacheOperation::Begin() {
    _package->RequireInitialized();
    if (!_package->UsesServer()) {
        Succeed();
        return;
    }
    const auto clear = [cache = _package->cache, active = _package->active.manifest] {
        // The pointer handed over is null when the package has no active version.
        cache->RemoveUnusedFiles(active.get());
    };
    RunThen(clear, [this](std::monostate) { Succeed(); });
}

void GiveUpOperation::Begin() {
    _package->RequireInitialized();
    // Giving up takes both a cache and an active version; lacking either, the operation succeeds
    // without doing anything.
    if (!_package->cache || !_package->active.manifest) {
        Succeed();
        return;
    }
    const auto giveUp = [cache = _package->cache, active = _package->active.manifest] {
        cache->GiveUp(*active);
    };
    RunThen(giveUp, [this](std::monostate) { Succeed(); });
}

} // namespace Kivo
