#include "launcher/patch/version_nodes.h"

#include "launcher/patch/completion_nodes.h"
#include "launcher/patch/download_nodes.h"
#include "launcher/patch/patch_messages.h"
#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"

namespace Kivo {
namespace {

void LogCacheFolder(const Package& package) {
    const std::string folder = Package::SandboxRoot().string() + "/" + package.Name() + "/CacheFiles";
    std::error_code ignored;
    Debug::Log(Format("{}:{}", folder, std::filesystem::is_directory(folder, ignored)));
}

} // namespace

void FsmUpdatePackageVersion::OnEnter() {
    PatchEventDefine::PatchStatesChange::SendEventMessage("");
    Start(UpdatePackageVersion());
}

Task FsmUpdatePackageVersion::UpdatePackageVersion() {
    Package& package = CurrentPackage();
    const auto request = package.RequestVersion(/*appendTimeStamp=*/true, RequestTimeout);
    co_await request;

    LogCacheFolder(package);
    if (!request->Succeeded()) {
        // The game still plays, with the code of the version that the device opened. The manifest update and
        // the download are skipped; so is the clean-up, since an update's finished files are worth keeping
        // for the next start that reaches the server.
        Debug::Log("no network");
        Machine().SetBlackboardValue(PatchKeys::NoNetwork, true);
        Machine().ChangeState<FsmHotUpdateDLLs>();
        co_return;
    }
    Machine().SetBlackboardValue(PatchKeys::PackageVersion, request->PackageVersion());
    Machine().ChangeState<FsmUpdatePackageManifest>();
}

void FsmUpdatePackageManifest::OnEnter() {
    PatchEventDefine::PatchStatesChange::SendEventMessage("");
    Start(UpdateManifest());
}

Task FsmUpdatePackageManifest::UpdateManifest() {
    const auto version = Machine().GetBlackboardValue<std::string>(PatchKeys::PackageVersion);
    Package& package = CurrentPackage();
    Debug::Log("update Manifest:" + version);

    const auto request = package.UpdateManifest(version, /*saveVersion=*/true, RequestTimeout);
    co_await request;
    if (!request->Succeeded()) {
        Debug::LogWarning(request->Error());
        PatchEventDefine::PatchManifestUpdateFailed::SendEventMessage();
        co_return;
    }
    // The server answered, perhaps at a user's retry after a start without it.
    Machine().SetBlackboardValue(PatchKeys::NoNetwork, false);
    Machine().ChangeState<FsmCreatePackageDownloader>();
}

} // namespace Kivo
