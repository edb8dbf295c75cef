/*
 * The constructor lists the bundles that the active version lacks and fixes the totals, while the
 * transfer starts later and runs in a queue that is polled once per frame. Each update passes the
 * queue's figures and failures to the callbacks and then decides the outcome. The first failure
 * becomes the operation's error; later ones are only logged and reported.
 */
#include "platform/package/operations/downloader.h"

#include <algorithm>

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/package/package_state.h"
#include "platform/package/packages.h"
#include "platform/package/storage/download_queue.h"

namespace Kivo {

Downloader::Downloader(const PackageState& package, const DownloadSettings& settings)
    : _parallelFiles(settings.parallelFiles) {
    package.RequireInitialized();
    DownloadQueue::Plan plan{.cache = package.cache,
                             .manifest = package.active.manifest,
                             .saveVersion = package.active.save,
                             .furtherAttempts = settings.furtherAttempts,
                             .stallTimeout = settings.timeout};
    for (const BundleRecord* bundle : package.MissingBundles(package.active)) {
        const IRemoteAddresses& remote = *package.parameters.remoteAddresses;
        const std::string fileName = bundle->FileName();
        plan.files.push_back(
            {bundle, remote.GetRemoteMainURL(fileName), remote.GetRemoteFallbackURL(fileName)});
        ++_total.files;
        _total.bytes += bundle->size;
    }
    if (!plan.files.empty()) {
        _queue = std::make_shared<DownloadQueue>(std::move(plan));
    }
}

void Downloader::BeginDownload() {
    if (Status() == OperationStatus::None) {
        // shared_from_this needs a downloader that a shared pointer owns, as
        // Package::CreateDownloader makes it.
        Packages::StartOperation(shared_from_this());
    }
}

void Downloader::OnStart() {
    // With nothing missing there is no queue, and succeeding here keeps the update and abort steps
    // from ever using the null pointer.
    if (!_queue) {
        Succeed();
        return;
    }
    ReportProgress();
    // With 3 files, a setting of 10 starts 3 at a time and a setting of 0 starts 1. A queue
    // implies at least one file, so the bounds are in order.
    _queue->Start(std::clamp(_parallelFiles, 1, _total.files));
}

void Downloader::OnUpdate() {
    // Read first, so that the reports below are the final ones.
    const bool ended = _queue->HasEnded();
    ReportProgress();
    ReportFailures();
    if (ended && _firstError) {
        Fail(*_firstError);
    } else if (ended) {
        Succeed();
    }
}

void Downloader::OnAbort() {
    _queue->Cancel();
}

void Downloader::ReportProgress() {
    const Amount current{_queue->FinishedFiles(), _queue->ReceivedBytes()};
    // The exchange stores the new figures and yields the previous ones. Those are empty at first,
    // so the report from OnStart goes out even when both figures are zero.
    if (std::exchange(_reported, current) == current) {
        return;
    }
    SetProgress(static_cast<float>(current.bytes) / static_cast<float>(_total.bytes));
    // A copy, since the callback may replace itself.
    if (const ProgressCallback callback = _onProgress) {
        RunLogged([&] { callback(_total.files, current.files, _total.bytes, current.bytes); });
    }
}

void Downloader::ReportFailures() {
    for (const DownloadQueue::Failure& failure : _queue->TakeFailures()) {
        const std::string description = Format("Cannot download {}: {}", failure.fileName, failure.error);
        Debug::LogWarning(description);
        if (!_firstError) {
            _firstError = description;
        }
        if (const ErrorCallback callback = _onError) {
            RunLogged([&] { callback(failure.fileName, failure.error); });
        }
    }
}

} // namespace Kivo
