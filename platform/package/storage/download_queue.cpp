/*
 * Downloads a plan's files on several workers that share one index into the list. A worker first
 * starts its follower, then takes files until none is left, one has failed or the download is
 * cancelled. The last worker to stop saves the version if every file arrived, and only then marks
 * the queue as ended.
 */
#include "platform/package/storage/download_queue.h"

#include <optional>
#include <utility>

#include "platform/engine/async/workers.h"
#include "platform/engine/core/log.h"
#include "platform/package/format/package_files.h"
#include "platform/package/storage/transfers.h"

namespace Kivo {

void DownloadQueue::Start(int workers) {
    // Counted before the job is posted. As a worker starts its follower before it fetches, the
    // count cannot reach zero while a follower is still to run.
    ++_workers;
    try {
        Workers::Post([self = shared_from_this(), workers] { self->RunWorker(workers - 1); });
    } catch (...) {
        --_workers;
        throw;
    }
}

void DownloadQueue::RunWorker(int followers) {
    // Each worker starts the next, because making ten threads would hold up a frame. When the system has
    // no thread left, those that run do all the work.
    if (followers > 0) {
        RunLogged([&] { Start(followers); });
    }
    FetchFiles();
    if (--_workers == 0) {
        Finish();
    }
}

std::vector<DownloadQueue::Failure> DownloadQueue::TakeFailures() {
    const std::lock_guard lock(_failuresMutex);
    return std::exchange(_failures, {});
}

void DownloadQueue::FetchFiles() {
    std::optional<HttpClient> client;
    // The atomic increment gives each index to one worker. After a failure no new file is taken,
    // but transfers under way run on.
    for (std::size_t next = _nextFile++; next < _plan.files.size() && !_failed && !IsCanceled();
         next = _nextFile++) {
        const File& file = _plan.files[next];
        try {
            Fetch(client ? *client : client.emplace(), file);
            ++_finishedFiles;
        } catch (const std::exception& error) {
            AddFailure(file.bundle->FileName(), error.what());
        }
    }
}

void DownloadQueue::Fetch(HttpClient& client, const File& file) {
    std::int64_t counted = 0;
    const auto count = [this, &counted](std::int64_t received) {
        // If one attempt stopped at 700 bytes, the next adds nothing until it passes 700; at 900
        // it adds 200.
        if (received > counted) {
            _receivedBytes += received - std::exchange(counted, received);
        }
    };
    for (int attempt = 0;; ++attempt) {
        try {
            // With two further attempts, the order is main, fallback, main.
            const std::string& url = attempt % 2 == 0 ? file.mainUrl : file.fallbackUrl;
            Transfers::FetchBundle(
                client, {*file.bundle, url, _plan.stallTimeout, _cancel.get_token(), count}, *_plan.cache);
            return;
        } catch (const std::exception&) {
            if (attempt >= _plan.furtherAttempts || IsCanceled()) {
                throw;
            }
        }
    }
}

void DownloadQueue::Finish() {
    // A failed or cancelled file leaves the count short, so an incomplete version is not saved. An
    // empty list passes, as 0 equals 0.
    if (_plan.saveVersion && std::cmp_equal(FinishedFiles(), _plan.files.size())) {
        try {
            _plan.cache->SaveVersion(_plan.manifest);
        } catch (const std::exception& error) {
            AddFailure(
                PackageFiles::ManifestFileName(_plan.manifest->PackageName(), _plan.manifest->Version()),
                error.what());
        }
    }
    // Set last, so that whoever sees it also finds a failure to save in the list.
    _ended = true;
}

void DownloadQueue::AddFailure(std::string fileName, std::string error) {
    _failed = true;
    const std::lock_guard lock(_failuresMutex);
    _failures.push_back({std::move(fileName), std::move(error)});
}

bool DownloadQueue::IsCanceled() const {
    return _cancel.stop_requested() || Workers::ShutdownToken().stop_requested();
}

} // namespace Kivo
