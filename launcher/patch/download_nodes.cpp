#include "launcher/patch/download_nodes.h"

#include "launcher/patch/completion_nodes.h"
#include "launcher/patch/patch_messages.h"
#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"

namespace Kivo {

using namespace PatchEventDefine;

void FsmCreatePackageDownloader::CreateDownloader() {
    const auto downloader = CurrentPackage().CreateDownloader(
        {.parallelFiles = 10, .furtherAttempts = 3, .timeout = RequestTimeout});
    Machine().SetBlackboardValue(PatchKeys::Downloader, downloader);

    Debug::Log(Format("CreateDownloader:{}", downloader->TotalDownloadCount()));
    if (downloader->TotalDownloadCount() == 0) {
        Debug::Log("Not found any download files !");
        Machine().ChangeState<FsmDownloadPackageOver>();
        return;
    }
    FoundUpdateFiles::SendEventMessage(downloader->TotalDownloadCount(), downloader->TotalDownloadBytes());
    Machine().ChangeState<FsmDownloadPackageFiles>();
}

void FsmDownloadPackageFiles::OnEnter() {
    PatchStatesChange::SendEventMessage("");
    Start(BeginDownload());
}

Task FsmDownloadPackageFiles::BeginDownload() {
    Debug::Log("BeginDownload:");
    const auto downloader = Machine().GetBlackboardValue<std::shared_ptr<Downloader>>(PatchKeys::Downloader);
    downloader->SetErrorCallback(WebFileDownloadFailed::SendEventMessage);
    downloader->SetProgressCallback(DownloadProgressUpdate::SendEventMessage);
    downloader->BeginDownload();

    co_await downloader;
    if (downloader->Succeeded()) {
        Machine().ChangeState<FsmDownloadPackageOver>();
    }
}

void FsmDownloadPackageOver::OnEnter() {
    Machine().ChangeState<FsmHotUpdateDLLs>();
}

} // namespace Kivo
