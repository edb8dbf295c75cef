/*
 * Keeps the load and show state of one full-screen ad and derives the delays and event parameters
 * from it. TryBeginLoad and EndLoad enclose a load, OnShow and OnShowEnded a show, and the
 * recorded start times become the durations in the events. Retries and reloads both call the
 * stored request from a delayed task.
 */
#include "sdk/ads/service/full_screen_ad.h"

#include <algorithm>
#include <limits>

#include "sdk/foundation/helpers/doubling_wait.h"
#include "sdk/foundation/runtime/frame_task_host.h"

namespace Kivo {
namespace {

constexpr Seconds ReloadDelay{2.0};

void DelayCall(Seconds time, const std::function<void()>& callback) {
    // No handle to the task is kept, so a scheduled request cannot be cancelled from here.
    FrameTaskHost::Instance()->StartDelayed(time, callback);
}

} // namespace

std::int32_t GetActionDuration(DateTime startTime) {
    // The absolute value keeps the duration from going negative when the clock is set back. The
    // cap below is reached after about 24.8 days.
    const std::int64_t milliseconds = std::chrono::abs(Clock::UtcNow() - startTime).count();
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(milliseconds, std::numeric_limits<std::int32_t>::max()));
}

Seconds FullScreenAd::GetRetryDelaySeconds(std::int32_t retryCount) {
    // Counts 1 to 6 pass unchanged and 7 or more become 6, so the wait stops growing.
    return DoublingWait(std::min(MAX_ADS_RELOAD_INTERVAL, retryCount));
}

bool FullScreenAd::TryBeginLoad() {
    // The exchange returns the old flag: false at first, so the load may begin, then true until
    // EndLoad, so further calls are refused.
    return !std::exchange(_isLoading, true);
}

void FullScreenAd::ScheduleRetry() {
    DelayCall(GetRetryDelaySeconds(++_retryAttempt), _request);
}

void FullScreenAd::ScheduleReload() const {
    DelayCall(ReloadDelay, _request);
}

void FullScreenAd::OnShow(const std::string& category) {
    _category = category;
    _displayStartTime = Clock::UtcNow();
    _isOnScreen = true;
}

ValueMap FullScreenAd::BuildLoadedData(const AdInfo& adInfo, const std::string& adUnitId) const {
    return AdParams::Build(&adInfo, adUnitId, "", GetActionDuration(_loadStartTime)).ToAdLoadedData();
}

ValueMap FullScreenAd::BuildFailedData(const std::string& adUnitId, const AdErrorInfo& errorInfo) const {
    return AdParams::Build(nullptr, adUnitId, "", GetActionDuration(_loadStartTime), errorInfo.code)
        .ToAdFailedData();
}

ValueMap FullScreenAd::BuildCloseData(const AdInfo& adInfo, const std::string& adUnitId) const {
    // Measured from OnShow, so it includes the time the mediation took to bring up the ad.
    return AdParams::Build(&adInfo, adUnitId, _category, GetActionDuration(_displayStartTime))
        .ToAdCloseData();
}

AdParams FullScreenAd::BuildShowParams(const AdInfo& adInfo, const std::string& adUnitId) const {
    return AdParams::Build(&adInfo, adUnitId, _category);
}

} // namespace Kivo
