#pragma once

#include <string>
#include <vector>

#include "platform/engine/data/json.h"
#include "platform/package/package_parameters.h"

namespace Kivo {

/// The launcher's settings, packed with the app as "HotUpdateConfig".
struct HotUpdateConfig {
    /// Throws std::runtime_error when the resource is missing or malformed.
    static HotUpdateConfig Load();

    /// 默认的资源包名. The first scene is loaded from the package of this default name, so keep it.
    std::string defaultPackageName = "DefaultPackage";
    /// 热更原生资源包名. The launcher does not use it.
    std::string rawPackageName = "RawFilePackage";
    /// 资源系统运行模式. The launcher does not use it; see IsHotUpdateEnabled.
    PlayMode playMode = PlayMode::EditorSimulateMode;
    /// 服务器地址. The start of every download address.
    std::string hostServerIP = "http://127.0.0.1:8080/hotupdate/vorn";
    /// 版本号. The server folder of every download address, whatever version the server then reports.
    std::string packageVersion = "v1.0.0";
    /// 热更新补元数据的程序集Dll列表. The locations of the metadata images, in loading order.
    std::vector<std::string> patchedAOTAssemblyList{"Kivo.Engine.meta"};
    /// 热更新程序集Dll名字列表. The locations of the gameplay assemblies, in loading order.
    std::vector<std::string> hotUpdateDlls{"Gameplay.so"};
};

void ReadJson(const Json& json, HotUpdateConfig& config);

/// Whether the preference "HotUpdate" selects the host play mode. The launcher never writes it.
bool IsHotUpdateEnabled();

} // namespace Kivo
