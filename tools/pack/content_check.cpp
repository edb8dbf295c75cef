#include "tools/pack/content_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "launcher/hot_update_config.h"
#include "launcher/main_root.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/scene/scene_builder.h"
#include "platform/package/assembly_loader.h"
#include "tools/pack/elf_exports.h"

namespace Kivo::Pack {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view SettingsFile = "HotUpdateConfig.json";
constexpr std::string_view Consequence = "so no device could start this version";

/// The content's files by the locations that a package gives them: the file name, and that name without its
/// last extension where only one file has it.
class Locations {
public:
    explicit Locations(const fs::path& contentFolder) : _folder(contentFolder) {
        std::vector<fs::path> files;
        std::error_code ignored;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(contentFolder)) {
            if (!entry.is_directory(ignored) || entry.is_symlink(ignored)) {
                files.push_back(entry.path());
            }
        }
        // So that messages are the same on each try.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string name = file.filename().string();
            _byName.emplace(name, file);
            const std::size_t dot = name.rfind('.');
            _byStem.emplace(dot == 0 ? name : name.substr(0, dot), file);
        }
    }

    /// The file at the location, absent when it is not a regular file, which the build refuses by itself.
    /// Throws when there is none.
    std::optional<fs::path> Find(const std::string& location, std::string_view what) const {
        auto [first, end] = _byName.equal_range(location);
        if (first == end) {
            std::tie(first, end) = _byStem.equal_range(location);
        }
        if (first == end) {
            throw std::runtime_error(Format("{} has no file at the location {}, {}, {}", _folder.string(),
                                            location, what, Consequence));
        }
        if (std::next(first) != end) {
            throw std::runtime_error(Format("{} and {} are both at the location {}, {}, {}",
                                            first->second.string(), std::next(first)->second.string(),
                                            location, what, Consequence));
        }
        std::error_code ignored;
        return fs::is_regular_file(fs::symlink_status(first->second, ignored)) ? std::optional(first->second)
                                                                               : std::nullopt;
    }

private:
    fs::path _folder;
    std::multimap<std::string, fs::path> _byName;
    std::multimap<std::string, fs::path> _byStem;
};

/// The settings that the app will read, and where they come from, for messages.
std::pair<HotUpdateConfig, std::string> LauncherSettings(const fs::path& resources) {
    if (resources.empty()) {
        return {HotUpdateConfig(), Format("the template's {} (without --builtin)", SettingsFile)};
    }
    const fs::path file = resources / SettingsFile;
    HotUpdateConfig config;
    try {
        ParseJson(Files::Read(file).value_or(""), [&config](const Json& json) { ReadJson(json, config); });
    } catch (const JsonError& error) {
        throw std::runtime_error(
            Format("{} is not the launcher's settings: {}, {}", file.string(), error.what(), Consequence));
    }
    return {std::move(config), file.string()};
}

void RequireScene(const fs::path& file) {
    try {
        ParseJson(*Files::Read(file), [](const Json& scene) { ReadSceneObjects(scene); });
    } catch (const JsonError& error) {
        throw std::runtime_error(
            Format("The first scene {} cannot be read: {}, {}", file.string(), error.what(), Consequence));
    }
}

} // namespace

void RequireStartableContent(const Options& options) {
    const auto [config, source] = LauncherSettings(options.resourcesFolder);
    // The launcher loads the gameplay and the first scene from its default package only.
    if (options.packageName != config.defaultPackageName) {
        return;
    }
    const Locations content(options.contentFolder);
    for (const std::string& location : config.patchedAOTAssemblyList) {
        content.Find(location, Format("which patchedAOTAssemblyList names in {}", source));
    }
    for (const std::string& location : config.hotUpdateDlls) {
        const std::optional<fs::path> file =
            content.Find(location, Format("which hotUpdateDlls names in {}", source));
        if (!file) {
            continue;
        }
        if (const auto fault = WhyNotExported(*file, AssemblyLoader::EntryPoint)) {
            throw std::runtime_error(Format("The gameplay {} {}, {}", file->string(), *fault, Consequence));
        }
    }
    if (const auto scene =
            content.Find(std::string(MainRoot::FirstScene), "the first scene that the launcher enters")) {
        RequireScene(*scene);
    }
}

} // namespace Kivo::Pack
