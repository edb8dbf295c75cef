#include "launcher/hot_update_config.h"

#include <stdexcept>

#include "platform/engine/data/preferences.h"
#include "platform/engine/data/resources.h"

namespace Kivo {

/// Reads a mode's name or number.
static void ReadJson(const Json& json, PlayMode& mode) {
    const std::string text = JsonText(json);
    for (const PlayMode candidate : {PlayMode::EditorSimulateMode, PlayMode::OfflinePlayMode,
                                     PlayMode::HostPlayMode, PlayMode::WebPlayMode}) {
        if (text == ToString(candidate) || text == std::to_string(static_cast<int>(candidate))) {
            mode = candidate;
            return;
        }
    }
    throw JsonError("expected a play mode");
}

void ReadJson(const Json& json, HotUpdateConfig& config) {
    ReadMember(json, "defaultPackageName", config.defaultPackageName);
    ReadMember(json, "rawPackageName", config.rawPackageName);
    ReadMember(json, "playMode", config.playMode);
    ReadMember(json, "hostServerIP", config.hostServerIP);
    ReadMember(json, "packageVersion", config.packageVersion);
    ReadMember(json, "patchedAOTAssemblyList", config.patchedAOTAssemblyList);
    ReadMember(json, "hotUpdateDlls", config.hotUpdateDlls);
}

HotUpdateConfig HotUpdateConfig::Load() {
    auto config = Resources::LoadSettings<HotUpdateConfig>("HotUpdateConfig");
    if (!config) {
        throw std::runtime_error("The packed resource \"HotUpdateConfig\" is missing or malformed");
    }
    return std::move(*config);
}

bool IsHotUpdateEnabled() {
    return Preferences::Instance().GetInt("HotUpdate") != 0;
}

} // namespace Kivo
