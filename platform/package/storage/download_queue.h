#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/engine/net/http.h"
#include "platform/package/storage/package_cache.h"

namespace Kivo {

/// The workers' side of a download. Each worker takes the next file as soon as it is through with one, so
/// the frame rate has no part in the speed. Any thread.
class DownloadQueue : public std::enable_shared_from_this<DownloadQueue> {
public:
    struct File {
        const BundleRecord* bundle;
        std::string mainUrl;
        std::string fallbackUrl;
    };

    struct Plan {
        std::shared_ptr<PackageCache> cache;
        /// Owns the files' records.
        std::shared_ptr<const Manifest> manifest;
        std::vector<File> files;
        /// Whether to save the manifest's version once every file has arrived.
        bool saveVersion = false;
        int furtherAttempts = 0;
        Seconds stallTimeout{};
    };

    struct Failure {
        std::string fileName;
        std::string error;
    };

    explicit DownloadQueue(Plan plan) : _plan(std::move(plan)) {}

    /// Once, with at least one worker.
    void Start(int workers);
    void Cancel() { _cancel.request_stop(); }

    /// Once this holds, the figures and the failures are final.
    bool HasEnded() const { return _ended; }
    std::int32_t FinishedFiles() const { return _finishedFiles; }
    /// Never goes back: what a further attempt receives again is not counted again.
    std::int64_t ReceivedBytes() const { return _receivedBytes; }
    /// The failures since the last call.
    std::vector<Failure> TakeFailures();

private:
    void RunWorker(int followers);
    void FetchFiles();
    void Fetch(HttpClient& client, const File& file);
    void Finish();
    void AddFailure(std::string fileName, std::string error);
    bool IsCanceled() const;

    const Plan _plan;
    std::stop_source _cancel;
    std::atomic<std::size_t> _nextFile{0};
    std::atomic<int> _workers{0};
    std::atomic<std::int32_t> _finishedFiles{0};
    std::atomic<std::int64_t> _receivedBytes{0};
    std::atomic<bool> _failed{false};
    std::atomic<bool> _ended{false};
    std::mutex _failuresMutex;
    std::vector<Failure> _failures;
};

} // namespace Kivo
