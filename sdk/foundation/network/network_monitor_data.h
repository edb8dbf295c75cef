#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/core/date_time.h"

namespace Kivo::Network {

/// What the network monitor keeps between starts, saved as "none|12/20/2026 5:41 AM" whatever the device's
/// language.
class NetworkMonitorData {
public:
    static constexpr std::string_view NETWORK_STATUS_NOT_SET = "not_set";
    static constexpr std::string_view K_NETWORK_MONITOR_DATA = "kivo_network_monitor_data";

    /// An unreadable date gives an error line and stays at 1970.
    static NetworkMonitorData Load();
    /// Does not flush the preferences, and costs no allocation while they already hold this record.
    void Save();

    /// The status word of the last poll.
    const std::string& LastReportStatus() const { return _lastReportStatus; }
    void SetLastReportStatus(std::string status) { _lastReportStatus = std::move(status); }

    /// The UTC time of the last offline report.
    DateTime LastReportDate() const { return _lastReportDate; }
    void SetLastReportDate(DateTime date) { _lastReportDate = date; }

private:
    std::string _lastReportStatus{NETWORK_STATUS_NOT_SET};
    DateTime _lastReportDate;
    std::optional<std::pair<std::string, DateTime>> _lastSaved;
};

} // namespace Kivo::Network
