#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/package/format/signing.h"

namespace Kivo {

struct AssetRecord {
    /// The file name, with its extension.
    std::string name;
    std::string sha256;
};

struct BundleRecord {
    std::string name;
    /// Of the file as it is stored.
    std::int64_t size = 0;
    std::string sha256;
    std::string fileCrc;
    /// Of the bundle before its encryption.
    std::uint32_t contentCrc = 0;
    std::vector<AssetRecord> assets;

    std::string FileName() const { return sha256 + ".bundle"; }
};

/// What one version of a package consists of. It never changes, so any thread may read it.
/// Every way to make one throws std::runtime_error for what is not a valid manifest.
class Manifest {
public:
    static constexpr std::size_t MaxFileSize = std::size_t{16} << 20;

    struct Location {
        const BundleRecord& bundle;
        const AssetRecord& asset;
    };

    /// Reads a file from outside. Nothing of it is parsed before its signature has been checked.
    static Manifest ParseSigned(std::string file, const PublicKey& key);
    /// Reads a file that is as trustworthy as the app itself, and ignores its signature.
    static Manifest ParseTrusted(std::string file);
    /// Without a key, the signature is left empty.
    static Manifest Create(const std::string& packageName, const std::string& version,
                           const std::vector<BundleRecord>& bundles, const SigningKey* key);

    const std::string& PackageName() const { return _packageName; }
    const std::string& Version() const { return _version; }
    const std::vector<BundleRecord>& Bundles() const { return _bundles; }
    /// The bytes of the manifest file.
    const std::string& File() const { return _file; }

    /// Finds an asset by its file name, or by that without the extension when only one asset has it.
    /// Throws std::runtime_error when it cannot.
    Location Locate(const std::string& location) const;

private:
    struct Position {
        std::size_t bundle;
        std::size_t asset;
    };

    explicit Manifest(std::string file);
    void IndexAssets();

    std::string _file;
    std::string _packageName;
    std::string _version;
    std::vector<BundleRecord> _bundles;
    std::unordered_map<std::string, Position> _byName;
    std::unordered_multimap<std::string, Position> _byStem;
};

} // namespace Kivo
