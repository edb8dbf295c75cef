#include "launcher/patch/completion_nodes.h"

#include <any>

#include "launcher/hot_update_config.h"
#include "launcher/patch/patch_messages.h"
#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/package/assembly_loader.h"
#include "platform/package/packages.h"

namespace Kivo {

Task FsmHotUpdateDLLs::HotUpdate() {
    const HotUpdateConfig config = HotUpdateConfig::Load();
    Package& package = Packages::DefaultPackage();

    for (const std::string& location : config.patchedAOTAssemblyList) {
        const AssetHandle image = package.LoadAsset(location);
        co_await image;
        // Text throws for an image that did not load, which ends the patch here.
        if (!image.Text().empty()) {
            Debug::Log(Format("Load AOT:{0}. ret:{1}", location, AssemblyLoader::LoadMetadata(image.Text())));
        }
    }

    for (const std::string& location : config.hotUpdateDlls) {
        const AssetHandle assembly = package.LoadAsset(location);
        co_await assembly;
        if (!assembly.Succeeded()) {
            Debug::Log("Error download dll:" + location);
            co_return;
        }
        if (assembly.Text().empty()) {
            Debug::Log("get dll error");
            co_return;
        }
        AssemblyLoader::Load(location, assembly.Text());
        Debug::Log("Load Dll:" + location);
    }

    const std::any noNetwork = Machine().GetBlackboardValue(PatchKeys::NoNetwork);
    if (noNetwork.has_value() && std::any_cast<bool>(noNetwork)) {
        Machine().ChangeState<FsmUpdaterDone>();
        co_return;
    }
    Machine().ChangeState<FsmClearPackageCache>();
}

void FsmClearPackageCache::OnEnter() {
    PatchEventDefine::PatchStatesChange::SendEventMessage("ready ");
    CurrentPackage().ClearUnusedCacheFiles()->WhenCompleted(
        [this, alive = std::weak_ptr(_lifetime)](const AsyncOperation& operation) {
            if (!alive.expired()) {
                Operation_Completed(operation);
            }
        });
}

void FsmClearPackageCache::Operation_Completed(const AsyncOperation& /*operation*/) {
    Machine().ChangeState<FsmUpdaterDone>();
}

} // namespace Kivo
