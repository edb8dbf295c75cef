#include "tools/pack/publish.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "launcher/bundles/builtin_query.h"
#include "launcher/bundles/bundle_encryption.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/package/builder/package_builder.h"
#include "platform/package/format/bundle.h"
#include "platform/package/format/package_files.h"
#include "tools/pack/content_check.h"

namespace Kivo::Pack {
namespace {

namespace fs = std::filesystem;

/// The launcher's settings, without which no app starts; a folder that lacks them is not an app's resources.
constexpr std::string_view LauncherSettingsFile = "HotUpdateConfig.json";

fs::path ResourceFile(const fs::path& resources, std::string_view name) {
    return resources / Format("{}.json", name);
}

std::string ResourceText(const Json& json) {
    return DumpJson(json, true) + '\n';
}

/// The built-in files of every package in the app's resources, as the built-in file list names them.
Json ListBuiltinFiles(const fs::path& resources) {
    std::vector<fs::path> packages;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(resources / PackageFiles::BuiltinFolderName)) {
        // A build stages its files in a hidden folder beside the packages.
        if (!entry.path().filename().string().starts_with('.')) {
            packages.push_back(entry.path());
        }
    }
    std::sort(packages.begin(), packages.end());

    Json files = Json::array();
    for (const fs::path& package : packages) {
        auto file = Files::Read(PackageFiles::BuiltinManifestPath(resources, package.filename().string()));
        if (!file) {
            continue;
        }
        const Manifest manifest = Manifest::ParseTrusted(std::move(*file));
        for (const BundleRecord& bundle : manifest.Bundles()) {
            files.push_back({{"PackageName", manifest.PackageName()},
                             {"FileName", bundle.FileName()},
                             {"FileCRC32", bundle.fileCrc}});
        }
    }
    return files;
}

/// The list of the built-in files as it is, with the files of the manifest too. Whichever of a package's
/// two versions is in place, the list then names its files.
Json WithFilesOf(Json files, const Manifest& manifest) {
    std::set<std::pair<std::string, std::string>> listed;
    for (const Json& file : files) {
        listed.emplace(file["PackageName"], file["FileName"]);
    }
    for (const BundleRecord& bundle : manifest.Bundles()) {
        if (listed.emplace(manifest.PackageName(), bundle.FileName()).second) {
            files.push_back({{"PackageName", manifest.PackageName()},
                             {"FileName", bundle.FileName()},
                             {"FileCRC32", bundle.fileCrc}});
        }
    }
    return files;
}

void RequireFolders(const Options& options) {
    const fs::path& resources = options.resourcesFolder;
    if (resources.empty()) {
        return;
    }
    if (!fs::is_regular_file(resources / LauncherSettingsFile)) {
        throw std::runtime_error(Format("--builtin {} is not the resources folder of an app: it has no {}",
                                        resources.string(), LauncherSettingsFile));
    }
    const fs::path& output = options.outputFolder;
    if (PackageBuilder::IsWithin(output, resources)) {
        throw std::runtime_error(
            Format("--out {} is inside --builtin {}: packing the version with the app would replace the "
                   "files that the server serves",
                   output.string(), resources.string()));
    }
    if (PackageBuilder::IsWithin(resources, output)) {
        throw std::runtime_error(
            Format("--builtin {} is inside --out {}: the server would serve the app's "
                   "resources, and a build would pack its own output",
                   resources.string(), output.string()));
    }
}

/// The byte that a bundle file was scrambled with, found from its first bytes; absent when they are not
/// the whole scrambled magic of a bundle.
std::optional<std::uint8_t> ScrambleKeyOf(const fs::path& bundleFile) {
    constexpr std::string_view magic = Bundle::Magic;
    std::string head(magic.size(), '\0');
    FileStream stream(bundleFile, FileMode::Open, FileAccess::Read);
    if (stream.Read(head, 0, head.size()) != head.size()) {
        return std::nullopt;
    }
    const auto key = static_cast<std::uint8_t>(head[0] ^ magic[0]);
    for (std::size_t index = 1; index < magic.size(); ++index) {
        if (static_cast<std::uint8_t>(head[index] ^ magic[index]) != key) {
            return std::nullopt;
        }
    }
    return key;
}

/// What the server's folder shows of the keys that its versions were made with. A folder may be damaged,
/// as an interrupted upload leaves it, and a build is how a publisher repairs it: what cannot be read is
/// named in a warning and teaches nothing.
class ServedKeys {
public:
    ServedKeys(const Options& options, const SigningKey& key) : _options(options), _key(key) {}

    /// Devices accept only a version that is signed and scrambled with the keys that they were packed with,
    /// and the versions in the server's folder were made with those.
    void Require() {
        const fs::path& output = _options.outputFolder;
        std::vector<fs::path> manifests;
        try {
            if (const auto served = PackageBuilder::ServedVersion(output, _options.packageName)) {
                manifests.push_back(output / PackageFiles::ManifestFileName(_options.packageName, *served));
            }
        } catch (const std::runtime_error& error) {
            Warn(Format("{}; this build replaces it", error.what()));
        }
        if (manifests.empty() || !Learn(manifests.front())) {
            const std::vector<fs::path> others = OtherManifests(manifests);
            if (manifests.empty() && !_damaged && !others.empty()) {
                Warn(Format("{} is missing, though the folder holds versions; this build writes it",
                            (output / PackageFiles::VersionFileName(_options.packageName)).string()));
            }
            for (const fs::path& manifest : others) {
                Learn(manifest);
            }
        }
        if (!_signed && _scrambleKeys.empty()) {
            if (_damaged) {
                Warn(
                    Format("Nothing in {} shows the keys of the server's versions: this build goes on as "
                           "into a new folder; it must use the keys that the apps were packed with",
                           output.string()));
            }
            return;
        }
        if (_scrambleKeys.empty()) {
            Warn(
                Format("No bundle in {} shows the scramble key of the server's versions, so --scramble-key "
                       "{} is not checked",
                       output.string(), _options.scrambleKey));
            return;
        }
        // A torn bundle may show a key by chance; most bundles show the one that the versions were made with.
        std::map<std::uint8_t, std::size_t> votes;
        for (const auto& [bundle, used] : _scrambleKeys) {
            ++votes[used];
        }
        const auto most = std::max_element(votes.begin(), votes.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        const std::uint8_t used =
            votes[_options.scrambleKey] == most->second ? _options.scrambleKey : most->first;
        if (used != _options.scrambleKey) {
            throw std::runtime_error(
                Format("--scramble-key {} is not the key of the server's versions, which "
                       "are scrambled with {}; build with --scramble-key {}",
                       _options.scrambleKey, used, used));
        }
        for (const auto& [bundle, other] : _scrambleKeys) {
            if (other != used) {
                Warn(Format(
                    "{} is scrambled with {}, where the other bundles are scrambled with {}; this build "
                    "goes on",
                    bundle.string(), other, used));
            }
        }
    }

private:
    void Warn(const std::string& warning) {
        _damaged = true;
        if (_options.warn) {
            _options.warn(warning);
        }
    }

    /// The manifests of the package's other versions in the folder.
    std::vector<fs::path> OtherManifests(const std::vector<fs::path>& tried) const {
        const std::string prefix = _options.packageName + '_';
        std::vector<fs::path> manifests;
        for (const fs::directory_entry& entry : fs::directory_iterator(_options.outputFolder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix) && entry.path().extension() == ".manifest" &&
                std::find(tried.begin(), tried.end(), entry.path()) == tried.end()) {
                manifests.push_back(entry.path());
            }
        }
        std::sort(manifests.begin(), manifests.end());
        return manifests;
    }

    /// Learns from a manifest and its bundles, and says whether the manifest could be read.
    bool Learn(const fs::path& manifestFile) {
        std::optional<std::string> file = Files::Read(manifestFile);
        if (!file) {
            Warn(Format("The server's manifest {} is missing; this build goes on", manifestFile.string()));
            return false;
        }
        std::optional<Manifest> manifest;
        try {
            manifest = Manifest::ParseTrusted(*file);
        } catch (const std::runtime_error& error) {
            Warn(Format("{} cannot be read: {}; this build goes on", manifestFile.string(), error.what()));
            return false;
        }
        if (manifest->PackageName() != _options.packageName) {
            return false;
        }
        try {
            Manifest::ParseSigned(std::move(*file), _key.Public());
        } catch (const std::runtime_error&) {
            throw std::runtime_error(Format(
                "--key is not the key that signed the server's versions: {} does not verify with the public "
                "key of --key, {}; build with the key that signed that manifest",
                manifestFile.string(), _key.Public().ToString()));
        }
        _signed = true;
        for (const BundleRecord& bundle : manifest->Bundles()) {
            LearnFromBundle(*manifest, bundle);
        }
        return true;
    }

    void LearnFromBundle(const Manifest& manifest, const BundleRecord& bundle) {
        const fs::path bundleFile = _options.outputFolder / bundle.FileName();
        const auto damaged = [&](std::string_view what) {
            Warn(Format("The server's version {} is not whole: {} {}; this build goes on", manifest.Version(),
                        bundleFile.string(), what));
        };
        if (!fs::is_regular_file(bundleFile)) {
            damaged("is missing");
            return;
        }
        const std::optional<std::uint8_t> used = ScrambleKeyOf(bundleFile);
        if (!used) {
            damaged("is not a bundle");
            return;
        }
        if (fs::file_size(bundleFile) != static_cast<std::uintmax_t>(bundle.size)) {
            damaged(
                Format("has {} bytes, where its manifest says {}", fs::file_size(bundleFile), bundle.size));
        }
        _scrambleKeys.emplace(bundleFile, *used);
    }

    const Options& _options;
    const SigningKey& _key;
    bool _signed = false;
    bool _damaged = false;
    /// The key that each bundle shows.
    std::map<fs::path, std::uint8_t> _scrambleKeys;
};

} // namespace

Manifest Publish(const Options& options, const SigningKey& key) {
    RequireFolders(options);
    const fs::path& resources = options.resourcesFolder;

    // One change to both folders, held from the check of the keys to the last rename or its undo.
    PackageBuilder::Changes changes;
    changes.Hold(options.outputFolder);
    if (!resources.empty()) {
        changes.Hold(resources);
    }
    ServedKeys(options, key).Require();

    const FileStreamEncryption encryption(options.scrambleKey);
    const PackageBuilder::Request request{.packageName = options.packageName,
                                          .version = options.version,
                                          .contentFolder = options.contentFolder,
                                          .outputFolder = options.outputFolder,
                                          .encryption = &encryption,
                                          .key = &key};
    Manifest manifest = PackageBuilder::AddVersion(request, changes);
    // What was stored, so that a file changed after it was packed cannot go out unchecked.
    RequireStartableContent(options, manifest, std::make_shared<FileStreamDecryption>(options.scrambleKey));
    if (resources.empty()) {
        PackageBuilder::SwitchVersion(request, changes);
        changes.Keep();
        return manifest;
    }
    const fs::path staged = PackageBuilder::StageWithApp(manifest, options.outputFolder, resources, changes);

    // The server first, so that no app is packed with a version newer than the one that the server offers.
    PackageBuilder::SwitchVersion(request, changes);
    const fs::path fileList = ResourceFile(resources, BuildinFileManifest::ResourceName);
    changes.Write(fileList,
                  ResourceText({{"BuildinFiles", WithFilesOf(ListBuiltinFiles(resources), manifest)}}));
    PackageBuilder::PackWithApp(manifest, key.Public(), resources, staged, changes);
    changes.Write(ResourceFile(resources, BundleSettings::ResourceName),
                  ResourceText({{"scrambleKey", options.scrambleKey}}));
    changes.Write(fileList, ResourceText({{"BuildinFiles", ListBuiltinFiles(resources)}}));
    changes.Keep();
    return manifest;
}

} // namespace Kivo::Pack
