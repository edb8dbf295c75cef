#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/package/operations/async_operation.h"

namespace Kivo {

class DownloadQueue;
class PackageState;

struct DownloadSettings {
    int parallelFiles = 1;
    int furtherAttempts = 0;
    /// How long a request may stay silent. One that keeps receiving has no limit, since a large file takes
    /// any time on a slow network.
    Seconds timeout{60};
};

/// Fetches the files of a version that the device lacks. Main thread, where the callbacks run too.
///
/// Once a file has failed for good no further one is started, and the downloader fails when those under
/// way have ended. Finished files stay in the cache.
class Downloader final : public AsyncOperation, public std::enable_shared_from_this<Downloader> {
public:
    using ErrorCallback = std::function<void(const std::string& fileName, const std::string& error)>;
    using ProgressCallback = std::function<void(std::int32_t totalCount, std::int32_t currentCount,
                                                std::int64_t totalBytes, std::int64_t currentBytes)>;

    Downloader(const PackageState& package, const DownloadSettings& settings);

    std::int32_t TotalDownloadCount() const { return _total.files; }
    std::int64_t TotalDownloadBytes() const { return _total.bytes; }

    /// Called once for each file whose last attempt failed.
    void SetErrorCallback(ErrorCallback callback) { _onError = std::move(callback); }
    /// Called at the start, and then in each frame in which a figure has grown.
    void SetProgressCallback(ProgressCallback callback) { _onProgress = std::move(callback); }

    /// Does nothing when the download has been started before.
    void BeginDownload();

private:
    struct Amount {
        std::int32_t files = 0;
        std::int64_t bytes = 0;

        bool operator==(const Amount&) const = default;
    };

    void OnStart() override;
    void OnUpdate() override;
    void OnAbort() override;
    void ReportProgress();
    void ReportFailures();

    /// Null when there is nothing to fetch.
    std::shared_ptr<DownloadQueue> _queue;
    int _parallelFiles;
    Amount _total;
    std::optional<Amount> _reported;
    std::optional<std::string> _firstError;
    ErrorCallback _onError;
    ProgressCallback _onProgress;
};

} // namespace Kivo
