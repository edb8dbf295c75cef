/*
 * Judges a version by the bundles that were stored, not by the files they were made from. The
 * launcher's settings come first, since they say which package matters and which locations to look
 * up. The manifest turns each location into an asset, whose bytes are read back through the
 * decryption where they are to be judged. The first failure ends the checks with an exception, and
 * the content folder serves only to name a source file in messages.
 */
#include "tools/pack/content_check.h"

#include <stdexcept>
#include <utility>

#include "launcher/hot_update_config.h"
#include "launcher/main_root.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/scene/scene_builder.h"
#include "platform/package/assembly_loader.h"
#include "platform/package/format/shared_object.h"
#include "platform/package/storage/asset_reader.h"

namespace Kivo::Pack {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view SettingsFile = "HotUpdateConfig.json";
// Closes the messages after a comma, so it has to stay a clause without a full stop.
constexpr std::string_view Consequence = "so no device could start this version";

/// The settings that the app will read, and where they come from, for messages.
std::pair<HotUpdateConfig, std::string> LauncherSettings(const fs::path& resources) {
    // Without a resources folder there is no file to read, and a default-constructed
    // HotUpdateConfig stands in for it.
    if (resources.empty()) {
        return {HotUpdateConfig(), Format("the template's {} (without --builtin)", SettingsFile)};
    }
    const fs::path file = resources / SettingsFile;
    HotUpdateConfig config;
    try {
        // When Read gives no value the parser gets empty text, so that case has no branch of its
        // own and is left to the parser to judge.
        ParseJson(Files::Read(file).value_or(""), [&config](const Json& json) { ReadJson(json, config); });
    } catch (const JsonError& error) {
        throw std::runtime_error(
            Format("{} is not the launcher's settings: {}, {}", file.string(), error.what(), Consequence));
    }
    return {std::move(config), file.string()};
}

/// The stored assets of the version, as a device reads them.
class StoredAssets {
public:
    // The manifest is copied into shared ownership, the form that a read request takes. The
    // options are only referenced, so they must outlive this object.
    StoredAssets(const Options& options, const Manifest& manifest,
                 std::shared_ptr<const IBundleDecryption> decryption)
        : _options(options),
          _manifest(std::make_shared<const Manifest>(manifest)),
          _reader(std::move(decryption)) {}

    /// Throws when the version has no single asset at the location.
    Manifest::Location Locate(const std::string& location, std::string_view what) const {
        try {
            return _manifest->Locate(location);
        } catch (const std::runtime_error& error) {
            // The manifest's own error says what is wrong with the location; `what` adds who asked
            // for it.
            throw std::runtime_error(Format("{}, {}, {}", error.what(), what, Consequence));
        }
    }

    std::string Read(const Manifest::Location& location) {
        return _reader.Read({.manifest = _manifest,
                             .location = location,
                             .path = _options.outputFolder / location.bundle.FileName()});
    }

    /// The content file that became the asset, for messages: the entry of the content folder that became its
    /// bundle, or the file of that name below it.
    fs::path SourceOf(const Manifest::Location& location) const {
        const fs::path entry = _options.contentFolder / location.bundle.name;
        std::error_code ignored;
        // The link itself is examined, not its target, so a link to a folder is returned as the
        // entry. An entry that cannot be examined is returned in the same way.
        if (!fs::is_directory(fs::symlink_status(entry, ignored))) {
            return entry;
        }
        // Errors are dropped because the path only serves a message: an iterator that fails
        // becomes the end one, and the fallback below is used.
        for (fs::recursive_directory_iterator file(entry, ignored), end; file != end;
             file.increment(ignored)) {
            if (file->path().filename() == location.asset.name) {
                return file->path();
            }
        }
        return entry / location.asset.name;
    }

private:
    const Options& _options;
    const std::shared_ptr<const Manifest> _manifest;
    AssetReader _reader;
};

} // namespace

void RequireStartableContent(const Options& options, const Manifest& manifest,
                             std::shared_ptr<const IBundleDecryption> decryption) {
    const auto [config, source] = LauncherSettings(options.resourcesFolder);
    // The launcher loads the gameplay and the first scene from its default package only.
    if (options.packageName != config.defaultPackageName) {
        return;
    }
    StoredAssets assets(options, manifest, std::move(decryption));
    // Metadata images only have to be present; their bytes are not read here.
    for (const std::string& location : config.patchedAOTAssemblyList) {
        assets.Locate(location, Format("which patchedAOTAssemblyList names in {}", source));
    }
    for (const std::string& location : config.hotUpdateDlls) {
        const Manifest::Location gameplay =
            assets.Locate(location, Format("which hotUpdateDlls names in {}", source));
        // The fault is worded to follow the file's path in the message.
        const SharedObjectCheck check = CheckSharedObject(assets.Read(gameplay), AssemblyLoader::EntryPoint);
        if (check.fault) {
            throw std::runtime_error(Format("The gameplay {} {}, {}", assets.SourceOf(gameplay).string(),
                                            *check.fault, Consequence));
        }
    }
    const Manifest::Location scene =
        assets.Locate(std::string(MainRoot::FirstScene), "the first scene that the launcher enters");
    try {
        // The parsed objects are not kept; the call is made for the JsonError that a bad scene
        // raises.
        ParseJson(assets.Read(scene), [](const Json& json) { ReadSceneObjects(json); });
    } catch (const JsonError& error) {
        throw std::runtime_error(Format("The first scene {} cannot be read: {}, {}",
                                        assets.SourceOf(scene).string(), error.what(), Consequence));
    }
}

} // namespace Kivo::Pack
