#include "launcher/patch/patch_operation.h"

#include "launcher/hot_update_config.h"
#include "launcher/patch/completion_nodes.h"
#include "launcher/patch/download_nodes.h"
#include "launcher/patch/initialize_node.h"
#include "launcher/patch/patch_messages.h"
#include "launcher/patch/version_nodes.h"
#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"

namespace Kivo {

using namespace UserEventDefine;

PatchOperation::PatchOperation(bool isTest) {
    const MessageListener listener(this, &PatchOperation::OnHandleEventMessage);
    _eventGroup.AddListener<UserTryInitialize>(listener);
    _eventGroup.AddListener<UserBeginDownloadWebFiles>(listener);
    _eventGroup.AddListener<UserTryUpdatePackageVersion>(listener);
    _eventGroup.AddListener<UserTryUpdatePatchManifest>(listener);
    _eventGroup.AddListener<UserTryDownloadWebFiles>(listener);

    _machine.AddNode<FsmInitializePackage>();
    _machine.AddNode<FsmUpdatePackageVersion>();
    _machine.AddNode<FsmUpdatePackageManifest>();
    _machine.AddNode<FsmCreatePackageDownloader>();
    _machine.AddNode<FsmDownloadPackageFiles>();
    _machine.AddNode<FsmDownloadPackageOver>();
    _machine.AddNode<FsmHotUpdateDLLs>();
    _machine.AddNode<FsmClearPackageCache>();
    _machine.AddNode<FsmUpdaterDone>();

    const HotUpdateConfig config = HotUpdateConfig::Load();
    const PlayMode playMode = IsHotUpdateEnabled() ? PlayMode::HostPlayMode : PlayMode::OfflinePlayMode;
    Debug::Log(Format("检测到真机运行,已切换运行模式至：{0}", playMode));

    _machine.SetBlackboardValue(PatchKeys::DefaultPackageName, config.defaultPackageName);
    _machine.SetBlackboardValue(PatchKeys::PlayMode, playMode);
    _machine.SetBlackboardValue(PatchKeys::HostServerIP, config.hostServerIP);
    _machine.SetBlackboardValue(PatchKeys::PackageVersion, config.packageVersion);
    _machine.SetBlackboardValue(PatchKeys::IsTest, isTest);
}

void PatchOperation::OnStart() {
    _steps = ESteps::Update;
    _machine.ChangeState<FsmInitializePackage>();
}

void PatchOperation::OnUpdate() {
    if (_steps != ESteps::Update) {
        return;
    }
    _machine.Update();
    if (_machine.CurrentNode() == TypeName(typeid(FsmUpdaterDone))) {
        _eventGroup.RemoveAllListeners();
        _steps = ESteps::Done;
        Succeed();
    }
}

void PatchOperation::OnHandleEventMessage(const IEventMessage& message) {
    if (MessageAs<UserTryInitialize>(message)) {
        _machine.ChangeState<FsmInitializePackage>();
    } else if (MessageAs<UserBeginDownloadWebFiles>(message)) {
        _machine.ChangeState<FsmDownloadPackageFiles>();
    } else if (MessageAs<UserTryUpdatePackageVersion>(message)) {
        _machine.ChangeState<FsmUpdatePackageVersion>();
    } else if (MessageAs<UserTryUpdatePatchManifest>(message)) {
        _machine.ChangeState<FsmUpdatePackageManifest>();
    } else if (MessageAs<UserTryDownloadWebFiles>(message)) {
        _machine.ChangeState<FsmCreatePackageDownloader>();
    } else {
        throw NotImplementedMessage(message);
    }
}

} // namespace Kivo
