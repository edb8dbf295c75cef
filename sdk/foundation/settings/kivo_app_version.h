#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Kivo {

/// The build information packed with the app: one line such as "1.4.2-187", the version and the build code.
struct KivoAppVersion {
    static constexpr std::string_view BuildInfoName = "build_info";

    /// The app's version as the engine reports it, without a code.
    KivoAppVersion();
    KivoAppVersion(std::string appVersion, std::string buildCode);

    /// Without the resource, or for an empty text or version, these give the app's version. A text that is
    /// not VERSION-CODE is read all the same, with a warning; "1.4.2-", which ToString writes for an empty
    /// code, is read without one.
    static KivoAppVersion Load();
    static KivoAppVersion Parse(std::string_view raw);

    /// For the build pipeline: writes the resource into "Kivo/Resources" below the project's data folder.
    /// Throws std::invalid_argument, before it writes, for an empty version or one with a "-", which Load
    /// could not give back; and std::system_error.
    static void SaveToDisk(std::string version, std::string code,
                           const std::filesystem::path& projectDataFolder = ".");

    std::string ToString() const { return version + "-" + code; }

    /// The text as it was read.
    std::string raw;
    std::string version;
    /// Empty when there is none.
    std::string code;
};

} // namespace Kivo
