/*
 * Keeps bundle files in one subfolder and, beside it, one file that joins a stamp of the built-in
 * manifest to the saved manifest. Open restores that manifest and fills the set of cached names
 * from file sizes, while Store and Check change the set after comparing a SHA-256. New bytes are
 * written in the pending folder and moved into place once their digest matches. Where a function
 * needs both mutexes, it takes _saveMutex first and _mutex for short spells inside it.
 */
#include "platform/package/storage/package_cache.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/engine/core/log.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/package/format/checksums.h"
#include "platform/package/package_services.h"

namespace Kivo {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view FilesFolder = "CacheFiles";
constexpr std::string_view PendingFolder = "Pending";
constexpr std::string_view SavedVersionFile = "saved.manifest";

/// Throws for a failure of the device, which says nothing of the file.
bool HasDigest(const fs::path& file, const std::string& sha256) {
    try {
        return Sha256::OfFile(file) == sha256;
    } catch (const std::system_error& error) {
        // The rethrow leaves Check before it touches the set or deletes the file; any other system
        // error counts as a wrong digest, which makes Check discard the file.
        if (IsPassingFailure(error)) {
            throw;
        }
        Debug::LogWarning(error.what());
        return false;
    }
}

} // namespace

PackageCache::PackageCache(fs::path folder, std::shared_ptr<const Manifest> builtin)
    : _folder(std::move(folder)), _builtin(std::move(builtin)) {}

std::shared_ptr<const Manifest> PackageCache::Open(const std::optional<PublicKey>& key) {
    std::error_code ignored;
    fs::remove_all(_folder / PendingFolder, ignored);
    fs::remove(Files::TemporaryOf(_folder / SavedVersionFile), ignored);

    auto saved = ReadSavedVersion(key);
    if (!saved) {
        // A call without a key ends here too, as does another stamp, and deletes the saved
        // manifest.
        ForgetSavedVersion();
        return nullptr;
    }
    for (const BundleRecord& bundle : saved->Bundles()) {
        SetCached(bundle.FileName(), HasSizeOnDisk(bundle));
    }
    // SetCached locks _mutex itself and std::mutex is not recursive, so this lock must start after
    // the loop.
    const std::lock_guard lock(_mutex);
    _saved = saved;
    return saved;
}

std::shared_ptr<const Manifest> PackageCache::ReadSavedVersion(const std::optional<PublicKey>& key) const {
    try {
        const std::optional<std::string> file = Files::Read(_folder / SavedVersionFile);
        const std::string stamp = BuiltinStamp();
        // Only the text behind the stamp is parsed. Without a built-in version the stamp is "none"
        // and a line feed, so the manifest starts at offset 5.
        if (key && file && file->starts_with(stamp)) {
            return std::make_shared<Manifest>(Manifest::ParseSigned(file->substr(stamp.size()), *key));
        }
    } catch (const std::runtime_error& error) {
        // Such a failure says nothing of the file, which the next start reads again.
        if (IsPassingFailure(error)) {
            throw;
        }
        Debug::LogWarning(Format("The saved package version cannot be used: {}", error.what()));
    }
    return nullptr;
}

void PackageCache::ForgetSavedVersion() {
    std::error_code ignored;
    fs::remove(_folder / SavedVersionFile, ignored);
    const std::lock_guard lock(_mutex);
    _saved = nullptr;
    _cachedFiles.clear();
}

bool PackageCache::GiveUp(const Manifest& manifest) {
    // Keeps SaveVersion from writing another version between the comparison and the removal, which
    // would then delete the wrong one.
    const std::lock_guard saveLock(_saveMutex);
    const auto saved = SavedVersion();
    if (!saved || saved->File() != manifest.File()) {
        return false;
    }
    std::error_code error;
    fs::remove(_folder / SavedVersionFile, error);
    // A file that is already gone is no error here. After a real one _saved stays, in step with
    // the file still on disk.
    if (error) {
        Debug::LogWarning(Format("The saved package version cannot be given up: {}", error.message()));
        return false;
    }
    Debug::LogWarning(Format("The saved version {} of {} cannot be loaded and is given up",
                             manifest.Version(), manifest.PackageName()));
    const std::lock_guard lock(_mutex);
    _saved = nullptr;
    return true;
}

void PackageCache::SaveVersion(std::shared_ptr<const Manifest> manifest) {
    const std::lock_guard saveLock(_saveMutex);
    // The files must reach the disk before the manifest that lists them; otherwise a power cut
    // could leave a saved version whose torn files Open accepts by their size.
    Sync();
    Files::WriteAtomically(_folder / SavedVersionFile, BuiltinStamp() + manifest->File());
    const std::lock_guard lock(_mutex);
    // The swap hands the old manifest to the parameter, which outlives the lock, so its release
    // happens outside _mutex.
    _saved.swap(manifest);
}

bool PackageCache::OpensWith(const Manifest& manifest) const {
    const auto saved = SavedVersion();
    const Manifest* opened = saved ? saved.get() : _builtin.get();
    return opened && opened->File() == manifest.File();
}

fs::path PackageCache::PathOf(const BundleRecord& bundle) const {
    return _folder / FilesFolder / bundle.FileName();
}

bool PackageCache::Contains(const BundleRecord& bundle) const {
    const std::lock_guard lock(_mutex);
    return _cachedFiles.contains(bundle.FileName());
}

void PackageCache::Store(const BundleRecord& bundle, const std::function<void(const ByteSink&)>& produce) {
    PendingFile file(_folder / PendingFolder);
    Sha256 digest;
    produce([&](std::string_view piece) {
        digest.Add(piece);
        file.Append(piece);
    });
    // A mismatch, like a throw from the producer, leaves before the move, so a file already at the
    // final path stays untouched.
    if (digest.Finish() != bundle.sha256) {
        throw std::runtime_error("The file does not match the manifest's SHA-256");
    }
    file.MoveTo(PathOf(bundle));
    SetCached(bundle.FileName(), true);
}

bool PackageCache::Check(const BundleRecord& bundle) {
    // The size comes first, so a missing or shortened file is rejected without hashing.
    const bool intact = HasSizeOnDisk(bundle) && HasDigest(PathOf(bundle), bundle.sha256);
    SetCached(bundle.FileName(), intact);
    if (!intact && fs::remove_all(PathOf(bundle)) > 0) {
        Debug::LogWarning(Format("Discarded the damaged cache file of the bundle {}", bundle.name));
    }
    return intact;
}

void PackageCache::Sync() const {
    if (fs::exists(_folder / FilesFolder)) {
        SyncFileSystem(_folder / FilesFolder);
    }
}

void PackageCache::RemoveUnusedFiles(const Manifest* active) {
    // The saved version must not change between collecting its names and deleting the rest. If the
    // active one lists a and b and the saved one b and c, a file d goes.
    const std::lock_guard saveLock(_saveMutex);
    if (!fs::exists(_folder / FilesFolder)) {
        return;
    }
    const auto saved = SavedVersion();
    std::unordered_set<std::string> used;
    for (const Manifest* manifest : {active, saved.get()}) {
        if (manifest) {
            for (const BundleRecord& bundle : manifest->Bundles()) {
                used.insert(bundle.FileName());
            }
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(_folder / FilesFolder)) {
        if (const std::string name = entry.path().filename().string(); !used.contains(name)) {
            // The name leaves the set before the file leaves the disk, so Contains does not vouch
            // for a file that is already deleted.
            SetCached(name, false);
            fs::remove_all(entry.path());
        }
    }
}

std::shared_ptr<const Manifest> PackageCache::SavedVersion() const {
    const std::lock_guard lock(_mutex);
    return _saved;
}

/// Versions have no order, so a reinstall is noticed by the built-in version being another than before.
std::string PackageCache::BuiltinStamp() const {
    return (_builtin ? Sha256::Of(_builtin->File()) : "none") + '\n';
}

bool PackageCache::HasSizeOnDisk(const BundleRecord& bundle) const {
    std::error_code error;
    // On an error file_size returns the largest uintmax_t. std::cmp_equal compares by value across
    // signedness, so even a signed size of -1 would not match it.
    return std::cmp_equal(fs::file_size(PathOf(bundle), error), bundle.size);
}

void PackageCache::SetCached(const std::string& fileName, bool cached) {
    const std::lock_guard lock(_mutex);
    if (cached) {
        _cachedFiles.insert(fileName);
    } else {
        _cachedFiles.erase(fileName);
    }
}

} // namespace Kivo
