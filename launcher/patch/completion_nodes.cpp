#include "launcher/patch/completion_nodes.h"

#include <any>
#include <exception>

#include "launcher/hot_update_config.h"
#include "launcher/patch/patch_messages.h"
#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/package/assembly_loader.h"
#include "platform/package/package_services.h"
#include "platform/package/packages.h"

namespace Kivo {

namespace {

/// Returns a failure that the assembly's bytes show, and throws one of the device, which may pass.
std::exception_ptr LoadAssembly(const std::string& location, const std::string& bytes) {
    try {
        AssemblyLoader::Load(location, bytes);
        return nullptr;
    } catch (const std::exception& error) {
        if (IsPassingFailure(error)) {
            throw;
        }
        return std::current_exception();
    }
}

} // namespace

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
        if (const std::exception_ptr failure = LoadAssembly(location, assembly.Text())) {
            // Opened again, that version would stop here at every start, also where the built-in one can
            // play.
            co_await package.GiveUpVersion();
            std::rethrow_exception(failure);
        }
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
