#include "tools/pack/publish.h"

#include <nlohmann/json.hpp>

#include "launcher/bundles/bundle_encryption.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/package/builder/package_builder.h"
#include "platform/package/format/package_files.h"

namespace Kivo::Pack {
namespace {

namespace fs = std::filesystem;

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

} // namespace

Manifest Publish(const Options& options, const SigningKey& key) {
    const FileStreamEncryption encryption(options.scrambleKey);
    Manifest manifest = PackageBuilder::Build({.packageName = options.packageName,
                                               .version = options.version,
                                               .contentFolder = options.contentFolder,
                                               .outputFolder = options.outputFolder,
                                               .encryption = &encryption,
                                               .key = &key});
    if (const fs::path& resources = options.resourcesFolder; !resources.empty()) {
        PackageBuilder::PackWithApp(manifest, key.Public(), options.outputFolder, resources);
        WriteResource(resources, "BuildinFileManifest", {{"BuildinFiles", ListBuiltinFiles(resources)}});
        WriteResource(resources, BundleSettings::ResourceName, {{"scrambleKey", options.scrambleKey}});
    }
    return manifest;
}

} // namespace Kivo::Pack
