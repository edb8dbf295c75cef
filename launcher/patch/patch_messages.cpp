#include "launcher/patch/patch_messages.h"

namespace Kivo::PatchEventDefine {

void PatchStatesChange::SendEventMessage(std::string tips) {
    PatchStatesChange message;
    message.Tips = std::move(tips);
    MessageBus::Send(message);
}

void FoundUpdateFiles::SendEventMessage(std::int32_t totalCount, std::int64_t totalSizeBytes) {
    FoundUpdateFiles message;
    message.TotalCount = totalCount;
    message.TotalSizeBytes = totalSizeBytes;
    MessageBus::Send(message);
}

void DownloadProgressUpdate::SendEventMessage(std::int32_t totalDownloadCount,
                                              std::int32_t currentDownloadCount,
                                              std::int64_t totalDownloadSizeBytes,
                                              std::int64_t currentDownloadSizeBytes) {
    DownloadProgressUpdate message;
    message.TotalDownloadCount = totalDownloadCount;
    message.CurrentDownloadCount = currentDownloadCount;
    message.TotalDownloadSizeBytes = totalDownloadSizeBytes;
    message.CurrentDownloadSizeBytes = currentDownloadSizeBytes;
    MessageBus::Send(message);
}

void WebFileDownloadFailed::SendEventMessage(std::string fileName, std::string error) {
    WebFileDownloadFailed message;
    message.FileName = std::move(fileName);
    message.Error = std::move(error);
    MessageBus::Send(message);
}

} // namespace Kivo::PatchEventDefine
