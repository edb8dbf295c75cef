#include "sdk/foundation/settings/kivo_app_version.h"

#include <utility>

#include "platform/engine/core/app.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/resources.h"
#include "platform/engine/data/text.h"

namespace Kivo {

KivoAppVersion::KivoAppVersion() : version(App::Options().version) {}

KivoAppVersion::KivoAppVersion(std::string appVersion, std::string buildCode)
    : version(std::move(appVersion)), code(std::move(buildCode)) {}

KivoAppVersion KivoAppVersion::Load() {
    return Parse(Resources::LoadText(BuildInfoName).value_or(""));
}

KivoAppVersion KivoAppVersion::Parse(std::string_view raw) {
    KivoAppVersion parsed;
    parsed.raw = raw;
    // The line's own end is no part of the code.
    if (const std::string_view line = Text::Trim(raw); !line.empty()) {
        const auto parts = Text::Split(line, '-');
        parsed.version = parts[0];
        parsed.code = parts.size() > 1 ? parts[1] : "";
    }
    return parsed;
}

void KivoAppVersion::SaveToDisk(std::string version, std::string code,
                                const std::filesystem::path& projectDataFolder) {
    Files::Write(projectDataFolder / "Kivo/Resources/build_info.txt",
                 KivoAppVersion(std::move(version), std::move(code)).ToString());
}

} // namespace Kivo
