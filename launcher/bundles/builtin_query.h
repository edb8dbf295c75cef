#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/data/json.h"
#include "platform/package/format/package_files.h"
#include "platform/package/package_services.h"

namespace Kivo {

/// The list of the bundle files that are packed with the app. kivo-pack writes it.
struct BuildinFileManifest {
    static constexpr std::string_view ResourceName = "BuildinFileManifest";

    struct Element {
        std::string PackageName;
        std::string FileName;
        std::string FileCRC32;
    };

    std::vector<Element> BuildinFiles;
};

void ReadJson(const Json& json, BuildinFileManifest::Element& element);
void ReadJson(const Json& json, BuildinFileManifest& manifest);

struct StreamingAssetsDefine {
    /// The folder of the built-in files, below the app's resources.
    static constexpr std::string_view RootFolderName = PackageFiles::BuiltinFolderName;
};

/// An index of the built-in file list. Main thread.
class StreamingAssetsHelper {
public:
    /// Builds the index, once. Without the list it stays empty. Throws std::invalid_argument for a file that
    /// a package lists twice, and the index then keeps the files before it.
    static void Init();
    static bool FileExists(const std::string& packageName, const std::string& fileName,
                           const std::string& fileCRC32);
};

/// Tells the package which files it need not download.
class GameQueryServices final : public IBuiltinQuery {
public:
    /// Whether a listed file counts as built in only when its CRC matches too. Off at first.
    static bool CompareFileCRC();
    static void SetCompareFileCRC(bool compare);

    bool Query(const std::string& packageName, const std::string& fileName,
               const std::string& fileCRC) const override;
};

} // namespace Kivo
