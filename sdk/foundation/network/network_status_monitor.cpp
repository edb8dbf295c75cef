/*
 * Polls the reachability in an endless task and reports changes and the first offline poll of a
 * UTC day. Each poll compares the current status with the saved record, calls the callbacks, then
 * updates and saves the record. As the record outlives the run, a restart alone repeats no report.
 */
#include "sdk/foundation/network/network_status_monitor.h"

#include <chrono>
#include <utility>

#include "platform/engine/core/device.h"
#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/preferences.h"
#include "sdk/foundation/runtime/frame_task_host.h"

namespace Kivo::Network {

NetworkStatusMonitor::NetworkStatusMonitor(StatusCallback onNetworkStatusChanged,
                                           StatusCallback onFirstOfflineToday)
    : _onNetworkStatusChanged(std::move(onNetworkStatusChanged)),
      _onFirstOfflineToday(std::move(onFirstOfflineToday)) {
    // Begun last, when the callbacks and the loaded record are in place, because the first poll
    // may call them before the constructor returns.
    _polling = FrameTaskHost::Instance()->Begin(Poll());
}

std::string NetworkStatusMonitor::GetNetworkStatus() {
    switch (Device::Reachability()) {
        case NetworkReachability::CarrierData: return std::string(NETWORK_STATUS_MOBILE);
        case NetworkReachability::LocalNetwork: return std::string(NETWORK_STATUS_WIFI);
        case NetworkReachability::NotReachable: break;
    }
    return std::string(NETWORK_STATUS_NONE);
}

Task NetworkStatusMonitor::Poll() {
    while (true) {
        RunLogged([this] { UpdateNetworkStatus(); });
        co_await WaitForSeconds(Seconds(CHECK_STATUS_INTERVAL_SECOND));
    }
}

void NetworkStatusMonitor::UpdateNetworkStatus() {
    const std::string status = GetNetworkStatus();
    if (status != _saveData.LastReportStatus()) {
        // Called without a test for an empty function, so the constructor needs a real one.
        _onNetworkStatusChanged(status);
    }
    // Must run before the new status is stored: going from "wifi" to "none", the offline callback
    // is to get "wifi".
    if (status == NETWORK_STATUS_NONE && !ReportedOfflineToday()) {
        ReportOffline();
    }
    _saveData.SetLastReportStatus(status);
    _saveData.Save();
}

bool NetworkStatusMonitor::ReportedOfflineToday() const {
    using std::chrono::days;
    // Compares calendar days, not 24 hours: 23:59 and 00:01 UTC are two days.
    return floor<days>(_saveData.LastReportDate()) == floor<days>(Clock::UtcNow());
}

void NetworkStatusMonitor::ReportOffline() {
    Debug::Log(Format("{0} --- Report Offline: {1}", Tag, _saveData.LastReportStatus()));
    if (_onFirstOfflineToday) {
        _onFirstOfflineToday(_saveData.LastReportStatus());
    }
    _saveData.SetLastReportDate(Clock::UtcNow());
    _saveData.Save();
    // Save leaves the preferences unflushed; flushing here keeps a killed app from reporting the
    // same day twice.
    Preferences::Instance().Flush();
}

} // namespace Kivo::Network
