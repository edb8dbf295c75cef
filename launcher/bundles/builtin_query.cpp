#include "launcher/bundles/builtin_query.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/resources.h"

namespace Kivo {
namespace {

struct PackageQuery {
    std::map<std::string, BuildinFileManifest::Element> Elements;
};

struct QueryState {
    bool isInit = false;
    bool compareFileCrc = false;
    std::map<std::string, PackageQuery> packages;
};

} // namespace

void ReadJson(const Json& json, BuildinFileManifest::Element& element) {
    ReadMember(json, "PackageName", element.PackageName);
    ReadMember(json, "FileName", element.FileName);
    ReadMember(json, "FileCRC32", element.FileCRC32);
}

void ReadJson(const Json& json, BuildinFileManifest& manifest) {
    ReadMember(json, "BuildinFiles", manifest.BuildinFiles);
}

void StreamingAssetsHelper::Init() {
    auto& state = Slot<QueryState>();
    if (std::exchange(state.isInit, true)) {
        return;
    }
    const auto manifest = Resources::Load<BuildinFileManifest>(BuildinFileManifest::ResourceName);
    if (!manifest) {
        return;
    }
    for (const auto& element : manifest->BuildinFiles) {
        if (!state.packages[element.PackageName].Elements.emplace(element.FileName, element).second) {
            throw std::invalid_argument(Format("The built-in file list has {} twice", element.FileName));
        }
    }
}

bool StreamingAssetsHelper::FileExists(const std::string& packageName, const std::string& fileName,
                                       const std::string& fileCRC32) {
    Init();
    const auto& packages = Slot<QueryState>().packages;
    const auto package = packages.find(packageName);
    if (package == packages.end()) {
        return false;
    }
    const auto element = package->second.Elements.find(fileName);
    if (element == package->second.Elements.end()) {
        return false;
    }
    return !GameQueryServices::CompareFileCRC() || element->second.FileCRC32 == fileCRC32;
}

bool GameQueryServices::CompareFileCRC() {
    return Slot<QueryState>().compareFileCrc;
}

void GameQueryServices::SetCompareFileCRC(bool compare) {
    Slot<QueryState>().compareFileCrc = compare;
}

bool GameQueryServices::Query(const std::string& packageName, const std::string& fileName,
                              const std::string& fileCRC) const {
    return StreamingAssetsHelper::FileExists(packageName, fileName, fileCRC);
}

} // namespace Kivo
