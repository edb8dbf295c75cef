#pragma once

#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "platform/package/package_services.h"
#include "platform/package/storage/package_cache.h"

namespace Kivo {

/// Reads assets out of bundle files, and keeps the bundles last used open. For workers.
class AssetReader {
public:
    struct Request {
        /// Owns the records of `location`.
        std::shared_ptr<const Manifest> manifest;
        Manifest::Location location;
        std::filesystem::path path;
        /// Where the file belongs and where to fetch it from; null and empty for a built-in file.
        std::shared_ptr<PackageCache> cache;
        std::string url;
    };

    explicit AssetReader(std::shared_ptr<const IBundleDecryption> decryption)
        : _decryption(std::move(decryption)) {}

    /// Returns only bytes that match the manifest, and otherwise throws. A cache file that is missing or
    /// damaged gets one attempt at fetching it. When a cache file that has its digest cannot be read all the
    /// same, the saved version is given up if it is the request's. A failure of the device (IsPassingFailure)
    /// changes nothing.
    std::string Read(const Request& request);

private:
    struct OpenBundle {
        std::filesystem::path path;
        std::mutex mutex;
        DecryptedBundle loaded;
    };

    std::shared_ptr<OpenBundle> Acquire(const std::filesystem::path& path);
    DecryptedBundle Load(const Request& request) const;
    std::string ReadOrFetch(OpenBundle& open, const Request& request) const;
    std::string ReadVerified(OpenBundle& open, const Request& request) const;

    const std::shared_ptr<const IBundleDecryption> _decryption;
    std::mutex _mutex;
    /// The one last used comes first.
    std::list<std::shared_ptr<OpenBundle>> _open;
};

} // namespace Kivo
