#include "launcher/patch/initialize_node.h"

#include "launcher/bundles/builtin_query.h"
#include "launcher/bundles/bundle_encryption.h"
#include "launcher/patch/patch_messages.h"
#include "launcher/patch/version_nodes.h"
#include "platform/engine/core/app.h"
#include "platform/engine/core/log.h"
#include "platform/package/packages.h"

namespace Kivo {
namespace {

std::string_view PlatformFolder(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android: return "/CDN/Android/";
        case RuntimePlatform::IPhone: return "/CDN/IPhone/";
        case RuntimePlatform::WebGL: return "/CDN/WebGL/";
        case RuntimePlatform::Desktop: break;
    }
    return "/CDN/PC/";
}

std::string TextOrEmpty(const std::any& value) {
    const auto* text = std::any_cast<std::string>(&value);
    return text ? *text : "";
}

} // namespace

FsmInitializePackage::RemoteServices::RemoteServices(std::string defaultHostServer,
                                                     std::string fallbackHostServer)
    : _defaultHostServer(std::move(defaultHostServer)), _fallbackHostServer(std::move(fallbackHostServer)) {}

std::string FsmInitializePackage::RemoteServices::GetRemoteMainURL(const std::string& fileName) const {
    return _defaultHostServer + "/" + fileName;
}

std::string FsmInitializePackage::RemoteServices::GetRemoteFallbackURL(const std::string& fileName) const {
    return _fallbackHostServer + "/" + fileName;
}

Task FsmInitializePackage::InitDefaultPackage() {
    const auto playMode = Machine().GetBlackboardValue<PlayMode>(PatchKeys::PlayMode);
    const auto packageName = Machine().GetBlackboardValue<std::string>(PatchKeys::DefaultPackageName);

    Packages::Initialize();
    Package* found = Packages::FindPackage(packageName);
    Package& package = found ? *found : Packages::CreatePackage(packageName);
    Packages::SetDefaultPackage(package);

    const auto initialization = package.Initialize(ParametersFor(playMode, packageName));
    co_await initialization;
    if (!initialization->Succeeded()) {
        Debug::LogWarning(initialization->Error());
        PatchEventDefine::InitializeFailed::SendEventMessage();
        co_return;
    }
    Debug::Log("Init resource package version : " + initialization->PackageVersion());
    Machine().ChangeState<FsmUpdatePackageVersion>();
}

PackageParameters FsmInitializePackage::ParametersFor(PlayMode playMode,
                                                      const std::string& packageName) const {
    PackageParameters parameters{.playMode = playMode};
    if (playMode == PlayMode::EditorSimulateMode) {
        parameters.simulateManifestPath = Packages::SimulateBuild("BuiltinBuildPipeline", packageName);
    }
    if (playMode == PlayMode::OfflinePlayMode || playMode == PlayMode::HostPlayMode) {
        parameters.decryption = std::make_shared<FileStreamDecryption>();
    }
    if (playMode == PlayMode::HostPlayMode || playMode == PlayMode::WebPlayMode) {
        parameters.builtinQuery = std::make_shared<GameQueryServices>();
        parameters.remoteAddresses = std::make_shared<RemoteServices>(GetHostServerURL(), GetHostServerURL());
    }
    return parameters;
}

std::string FsmInitializePackage::GetHostServerURL() const {
    return TextOrEmpty(Machine().GetBlackboardValue(PatchKeys::HostServerIP))
        .append(PlatformFolder(App::Options().platform))
        .append(TextOrEmpty(Machine().GetBlackboardValue(PatchKeys::PackageVersion)));
}

} // namespace Kivo
