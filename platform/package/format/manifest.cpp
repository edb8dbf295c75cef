/*
 * Turns the bytes of a manifest file into checked records, and records into such a file. The file
 * is a signature line followed by a JSON body, and the signature covers the body alone. Each way
 * to make a manifest ends in the same private constructor, which parses, validates and indexes, so
 * Create puts its own output through the checks that a file from outside must pass. The lookup
 * tables hold positions in the bundle list instead of pointers, so they stay right when a manifest
 * is copied or moved.
 */
#include "platform/package/format/manifest.h"

#include <stdexcept>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/data/format.h"
#include "platform/engine/data/json.h"
#include "platform/package/format/checksums.h"
#include "platform/package/format/package_files.h"

namespace Kivo {
namespace {

constexpr std::int32_t FormatVersion = 1;
/// With MaxFileSize, this keeps the sum of all sizes far within 64 bits.
constexpr std::int64_t MaxBundleSize = std::int64_t{1} << 40;

void Require(bool holds, std::string_view fault) {
    if (!holds) {
        throw std::runtime_error(Format("The manifest {}", fault));
    }
}

// Both are views into the file's string, and hold only while that string lives and stays
// unchanged.
struct Sections {
    std::string_view signature;
    std::string_view body;
};

Sections Split(std::string_view file) {
    Require(file.size() <= Manifest::MaxFileSize,
            Format("is too large: it has {} bytes, and at most {} ({} MiB) are read", file.size(),
                   Manifest::MaxFileSize, Manifest::MaxFileSize >> 20));
    // Only the first line break separates the two parts; later ones belong to the body.
    const std::size_t lineEnd = file.find('\n');
    Require(lineEnd != file.npos, "has no signature line");
    return {file.substr(0, lineEnd), file.substr(lineEnd + 1)};
}

Json ToJson(const BundleRecord& bundle) {
    Json assets = Json::array();
    for (const AssetRecord& asset : bundle.assets) {
        assets.push_back({{"name", asset.name}, {"sha256", asset.sha256}});
    }
    return {{"name", bundle.name},
            {"size", bundle.size},
            {"sha256", bundle.sha256},
            {"fileCrc", bundle.fileCrc},
            {"contentCrc", bundle.contentCrc},
            {"assets", std::move(assets)}};
}

// Cuts at the last dot: "a.tar.gz" gives "a.tar". A name whose only dot comes first, such as
// ".config", stays whole, as does one without a dot, where substr takes everything up to npos.
std::string WithoutExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == 0 ? name : name.substr(0, dot);
}

} // namespace

static void ReadJson(const Json& json, AssetRecord& asset) {
    ReadMember(json, "name", asset.name);
    ReadMember(json, "sha256", asset.sha256);
    Require(!asset.name.empty() && Sha256::IsDigest(asset.sha256),
            "has an asset without a name or a SHA-256");
}

static void ReadJson(const Json& json, BundleRecord& bundle) {
    // Read into 64 bits so that a number beyond 32 bits is refused below instead of being cut to a
    // wrong CRC. The start value is out of range too, so it cannot pass for a CRC.
    std::int64_t contentCrc = -1;
    ReadMember(json, "name", bundle.name);
    ReadMember(json, "size", bundle.size);
    ReadMember(json, "sha256", bundle.sha256);
    ReadMember(json, "fileCrc", bundle.fileCrc);
    ReadMember(json, "contentCrc", contentCrc);
    ReadMember(json, "assets", bundle.assets);
    // The digest becomes the file's name, so this check is also what keeps every path inside the cache.
    Require(Sha256::IsDigest(bundle.sha256), "has a bundle without a valid SHA-256");
    Require(bundle.size > 0 && bundle.size <= MaxBundleSize, "has a bundle without a valid size");
    Require(std::in_range<std::uint32_t>(contentCrc), "has a bundle without a valid content CRC");
    bundle.contentCrc = static_cast<std::uint32_t>(contentCrc);
}

Manifest Manifest::ParseSigned(std::string file, const PublicKey& key) {
    const Sections sections = Split(file);
    Require(key.Verify(sections.body, sections.signature), "has no valid signature");
    // The file is moved only after Verify is done with the views into it; the constructor splits
    // its own copy again.
    return Manifest(std::move(file));
}

Manifest Manifest::ParseTrusted(std::string file) {
    return Manifest(std::move(file));
}

Manifest Manifest::Create(const std::string& packageName, const std::string& version,
                          const std::vector<BundleRecord>& bundles, const SigningKey* key) {
    Json json = {{"format", FormatVersion},
                 {"package", packageName},
                 {"version", version},
                 {"bundles", Json::array()}};
    for (const BundleRecord& bundle : bundles) {
        json["bundles"].push_back(ToJson(bundle));
    }
    const std::string body = DumpJson(json) + '\n';
    // The line break is written even without a signature, because Split refuses a file that has
    // none. The signature is made over exactly the bytes that follow it, including the body's
    // final line break.
    return Manifest((key ? key->Sign(body) : std::string()) + '\n' + body);
}

Manifest::Manifest(std::string file) : _file(std::move(file)) {
    try {
        ParseJson(Split(_file).body, [this](const Json& json) {
            std::int32_t format = 0;
            ReadMember(json, "format", format);
            Require(format == FormatVersion, "has an unknown format");
            ReadMember(json, "package", _packageName);
            ReadMember(json, "version", _version);
            ReadMember(json, "bundles", _bundles);
        });
    } catch (const JsonError& error) {
        throw std::runtime_error(Format("The manifest is malformed: {}", error.what()));
    }
    // Both names become parts of file names in PackageFiles, and a valid name holds no path
    // separator.
    Require(PackageFiles::IsValidName(_packageName), "has no valid package name");
    Require(PackageFiles::IsValidName(_version), "has no valid version");
    IndexAssets();
}

void Manifest::IndexAssets() {
    // The views point into `_bundles`, which must not change while this set is in use.
    std::unordered_set<std::string_view> files;
    for (std::size_t bundle = 0; bundle < _bundles.size(); ++bundle) {
        // A bundle's file is named by its digest, so two records with the same digest would mean
        // the same file.
        Require(files.insert(_bundles[bundle].sha256).second, "lists a bundle file twice");
        for (std::size_t asset = 0; asset < _bundles[bundle].assets.size(); ++asset) {
            const std::string& name = _bundles[bundle].assets[asset].name;
            // Names must be unique across all bundles, since Locate takes no bundle name.
            if (!_byName.emplace(name, Position{bundle, asset}).second) {
                throw std::runtime_error("The manifest has two assets named " + name);
            }
            // Stems may repeat: "icon.png" and "icon.json" both go under "icon". Locate refuses
            // such a stem only when it is asked for.
            _byStem.emplace(WithoutExtension(name), Position{bundle, asset});
        }
    }
}

Manifest::Location Manifest::Locate(const std::string& location) const {
    const auto at = [this](const Position& position) {
        const BundleRecord& bundle = _bundles[position.bundle];
        return Location{bundle, bundle.assets[position.asset]};
    };
    // The full name goes first, so with the assets "icon" and "icon.png" the location "icon" finds
    // the former, although two assets share that stem. The result refers into this manifest and
    // must not outlive it.
    if (const auto exact = _byName.find(location); exact != _byName.end()) {
        return at(exact->second);
    }
    const std::size_t matches = _byStem.count(location);
    if (matches != 1) {
        throw std::runtime_error(Format("Version {} of {} has {} at the location {}", _version, _packageName,
                                        matches == 0 ? "no asset" : "several assets", location));
    }
    return at(_byStem.find(location)->second);
}

} // namespace Kivo
