#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/core/clock.h"
#include "platform/engine/data/value.h"
#include "platform/services/mediation.h"
#include "sdk/ads/model/ad_params.h"

namespace Kivo {

/// The whole milliseconds between then and now, at most the largest 32-bit value.
std::int32_t GetActionDuration(DateTime startTime);

/// What the interstitial and the rewarded ad have in common: one load at a time, the reloads, and the
/// parameters of their events. It must outlive the app's tasks. Main thread.
class FullScreenAd {
public:
    /// The largest exponent of the reload back-off.
    static constexpr std::int32_t MAX_ADS_RELOAD_INTERVAL = 6;

    static Seconds GetRetryDelaySeconds(std::int32_t retryCount);

    /// `request` is what a scheduled reload calls.
    explicit FullScreenAd(std::function<void()> request) : _request(std::move(request)) {}

    bool IsLoading() const { return _isLoading; }
    /// False, and no change, while a load is in flight.
    bool TryBeginLoad();
    void MarkLoadStart() { _loadStartTime = Clock::UtcNow(); }
    void EndLoad() { _isLoading = false; }

    /// Schedules the load that follows a failed one, later with each failure in a row.
    void ScheduleRetry();
    void ResetBackOff() { _retryAttempt = 0; }
    /// Schedules the load that replaces an ad which was closed or could not be displayed.
    void ScheduleReload() const;

    /// The ad is on screen from here until OnShowEnded.
    void OnShow(const std::string& category);
    /// The ad was closed or could not be displayed.
    void OnShowEnded() { _isOnScreen = false; }
    bool IsOnScreen() const { return _isOnScreen; }

    ValueMap BuildLoadedData(const AdInfo& adInfo, const std::string& adUnitId) const;
    ValueMap BuildFailedData(const std::string& adUnitId, const AdErrorInfo& errorInfo) const;
    ValueMap BuildCloseData(const AdInfo& adInfo, const std::string& adUnitId) const;
    /// The parameters of an event of the ad that was shown last.
    AdParams BuildShowParams(const AdInfo& adInfo, const std::string& adUnitId) const;

private:
    std::function<void()> _request;
    std::string _category = "main";
    std::int32_t _retryAttempt = 0;
    bool _isLoading = false;
    bool _isOnScreen = false;
    DateTime _loadStartTime;
    DateTime _displayStartTime;
};

} // namespace Kivo
