#include "sdk/foundation/settings/kivo_app_version.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/core/app.h"
#include "platform/engine/core/log.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/resources.h"
#include "platform/engine/data/text.h"

namespace Kivo {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

KivoAppVersion::KivoAppVersion() : version(App::Options().version) {}

KivoAppVersion::KivoAppVersion(std::string appVersion, std::string buildCode)
    : version(std::move(appVersion)), code(std::move(buildCode)) {}

KivoAppVersion KivoAppVersion::Load() {
    return Parse(Resources::LoadText(BuildInfoName).value_or(""));
}

KivoAppVersion KivoAppVersion::Parse(std::string_view raw) {
    KivoAppVersion parsed;
    parsed.raw = raw;
    // The line's own end is no part of the code, and an editor's byte-order mark no part of the version.
    std::string_view line = Text::Trim(raw);
    if (line.starts_with(ByteOrderMark)) {
        line = Text::Trim(line.substr(ByteOrderMark.size()));
    }
    if (line.empty()) {
        return parsed;
    }
    const auto parts = Text::Split(line, '-');
    if (!parts[0].empty()) {
        parsed.version = parts[0];
    }
    parsed.code = parts.size() > 1 ? parts[1] : "";
    // "1.4.2-" is what ToString and SaveToDisk write for a build without a code, so it is no mistake.
    if (parts[0].empty() || parts.size() < 2) {
        Debug::LogWarning(
            Format("build_info.txt reads \"{}\", which is not VERSION-CODE such as 1.4.2-187: "
                   "taken as version \"{}\" and build code \"{}\"",
                   line, parsed.version, parsed.code));
    }
    return parsed;
}

void KivoAppVersion::SaveToDisk(std::string version, std::string code,
                                const std::filesystem::path& projectDataFolder) {
    // Load would read such a version as another one, or as the app's own.
    if (version.empty() || version.find('-') != std::string::npos) {
        throw std::invalid_argument(Format(
            "The version \"{}\" cannot be saved in build_info.txt: it must be non-empty and hold no \"-\"",
            version));
    }
    Files::WriteAtomically(projectDataFolder / "Kivo/Resources/build_info.txt",
                           KivoAppVersion(std::move(version), std::move(code)).ToString());
}

} // namespace Kivo
