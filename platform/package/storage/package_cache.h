#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/package/format/manifest.h"
#include "platform/package/storage/disk.h"

namespace Kivo {

/// The folder in which a package keeps its downloaded files and its saved version. Any thread; the
/// functions that touch the disk are for workers, and throw when they cannot do their job.
///
/// A version is saved only when all its files are whole and on the disk, and its files are deleted only
/// once another is saved. So the files that the saved version lists count as cached without being read.
/// Any other file may have been torn by a power cut, and counts only once it has been checked.
class PackageCache {
public:
    /// `builtin` is the version packed with the app, if there is one.
    PackageCache(std::filesystem::path folder, std::shared_ptr<const Manifest> builtin);

    /// Removes what a killed run left half done, and returns the saved version, if there is one that is
    /// signed for `key` and was saved beside this built-in version. Its files may have been lost since.
    /// When the device fails to read it (IsPassingFailure), it throws and keeps the saved version.
    std::shared_ptr<const Manifest> Open(const std::optional<PublicKey>& key);
    /// Gives the saved version up, so that the next start opens the built-in one and checks every file anew.
    void ForgetSavedVersion();
    /// Gives the saved version up if it is `manifest`, whose content this device cannot load. Its files stay,
    /// for an update may bring that version again. Returns whether it did, and logs either way.
    bool GiveUp(const Manifest& manifest);
    /// The caller vouches that each of its files is cached or built in.
    void SaveVersion(std::shared_ptr<const Manifest> manifest);
    /// Whether the next start would open exactly this version.
    bool OpensWith(const Manifest& manifest) const;

    std::filesystem::path PathOf(const BundleRecord& bundle) const;
    bool Contains(const BundleRecord& bundle) const;

    /// Stores the bytes that `produce` gives to its argument, provided that they are the bundle's file.
    using ByteSink = std::function<void(std::string_view)>;
    void Store(const BundleRecord& bundle, const std::function<void(const ByteSink&)>& produce);
    /// Reads the bundle's file, if there is one, and either counts it as cached or discards it. When the
    /// device fails to read it (IsPassingFailure), it throws and leaves the file as it is.
    bool Check(const BundleRecord& bundle);
    /// Makes every stored file survive a power cut.
    void Sync() const;

    /// Deletes the files that neither `active`, which may be null, nor the saved version lists.
    void RemoveUnusedFiles(const Manifest* active);

private:
    std::shared_ptr<const Manifest> ReadSavedVersion(const std::optional<PublicKey>& key) const;
    std::shared_ptr<const Manifest> SavedVersion() const;
    std::string BuiltinStamp() const;
    bool HasSizeOnDisk(const BundleRecord& bundle) const;
    void SetCached(const std::string& fileName, bool cached);

    const std::filesystem::path _folder;
    const std::shared_ptr<const Manifest> _builtin;

    /// Held while the saved version is replaced or files are deleted by it. The main thread never takes it.
    std::mutex _saveMutex;
    /// Guards the members below, and is never held across file work.
    mutable std::mutex _mutex;
    std::shared_ptr<const Manifest> _saved;
    std::unordered_set<std::string> _cachedFiles;
};

} // namespace Kivo
