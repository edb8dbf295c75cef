#include "tools/pack/publish.h"

#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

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

void WriteResource(const fs::path& resources, std::string_view name, const Json& json) {
    Files::Write(resources / Format("{}.json", name), DumpJson(json, true) + '\n');
}

/// Made anew from the built-in packages, so that it follows a replaced version and keeps other packages.
Json ListBuiltinFiles(const fs::path& resources) {
    std::vector<fs::path> packages(fs::directory_iterator(resources / PackageFiles::BuiltinFolderName), {});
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

void RequireAppResources(const fs::path& resources) {
    if (!fs::is_regular_file(resources / LauncherSettingsFile)) {
        throw std::runtime_error(Format("--builtin {} is not the resources folder of an app: it has no {}",
                                        resources.string(), LauncherSettingsFile));
    }
}

/// The byte that a bundle file was scrambled with, found from its first bytes; absent when they are not
/// those of a bundle.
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

/// Devices accept only a version that is signed and scrambled with the keys that they were packed with, and
/// the version that the server offers now was made with those.
void RequireKeysOfServedVersion(const Options& options, const SigningKey& key) {
    const fs::path& output = options.outputFolder;
    const std::optional<std::string> served = PackageBuilder::ServedVersion(output, options.packageName);
    if (!served) {
        return;
    }
    const fs::path manifestFile = output / PackageFiles::ManifestFileName(options.packageName, *served);
    std::optional<std::string> file = Files::Read(manifestFile);
    if (!file) {
        throw std::runtime_error(
            Format("The server's version {} has no manifest: {} is missing", *served, manifestFile.string()));
    }
    const Manifest manifest = [&] {
        try {
            return Manifest::ParseTrusted(*file);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(Format("{}: {}", manifestFile.string(), error.what()));
        }
    }();
    try {
        Manifest::ParseSigned(std::move(*file), key.Public());
    } catch (const std::runtime_error&) {
        throw std::runtime_error(Format(
            "--key is not the key that signed the server's versions: {} does not verify with the public "
            "key of --key, {}; build with the key that signed that manifest",
            manifestFile.string(), key.Public().ToString()));
    }

    for (const BundleRecord& bundle : manifest.Bundles()) {
        const fs::path bundleFile = output / bundle.FileName();
        if (!fs::is_regular_file(bundleFile)) {
            throw std::runtime_error(
                Format("The server's version {} is not whole: {} is missing", *served, bundleFile.string()));
        }
        const std::optional<std::uint8_t> used = ScrambleKeyOf(bundleFile);
        if (!used) {
            throw std::runtime_error(
                Format("{} of the server's version {} is not a bundle", bundleFile.string(), *served));
        }
        if (*used != options.scrambleKey) {
            throw std::runtime_error(
                Format("--scramble-key {} is not the key of the server's versions, which "
                       "are scrambled with {}; build with --scramble-key {}",
                       options.scrambleKey, *used, *used));
        }
    }
}

} // namespace

Manifest Publish(const Options& options, const SigningKey& key) {
    const fs::path& resources = options.resourcesFolder;
    if (!resources.empty()) {
        RequireAppResources(resources);
    }
    RequireStartableContent(options);
    RequireKeysOfServedVersion(options, key);

    const FileStreamEncryption encryption(options.scrambleKey);
    PackageBuilder::Request request{.packageName = options.packageName,
                                    .version = options.version,
                                    .contentFolder = options.contentFolder,
                                    .outputFolder = options.outputFolder,
                                    .encryption = &encryption,
                                    .key = &key};
    if (!resources.empty()) {
        request.beforeSwitch = [&](const Manifest& manifest) {
            PackageBuilder::PackWithApp(manifest, key.Public(), options.outputFolder, resources);
            WriteResource(resources, "BuildinFileManifest", {{"BuildinFiles", ListBuiltinFiles(resources)}});
            WriteResource(resources, BundleSettings::ResourceName, {{"scrambleKey", options.scrambleKey}});
        };
    }
    return PackageBuilder::Build(request);
}

} // namespace Kivo::Pack
