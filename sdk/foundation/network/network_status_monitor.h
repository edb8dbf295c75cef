#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/async/task.h"
#include "sdk/foundation/network/network_monitor_data.h"

namespace Kivo::Network {

/// Polls the device's reachability for as long as it lives, first within the constructor. Main thread.
class NetworkStatusMonitor {
public:
    using StatusCallback = std::function<void(const std::string& status)>;

    static constexpr std::string_view Tag = "[NET]";
    static constexpr std::int32_t CHECK_STATUS_INTERVAL_SECOND = 10;

    static constexpr std::string_view NETWORK_STATUS_NONE = "none";
    static constexpr std::string_view NETWORK_STATUS_MOBILE = "mobile";
    static constexpr std::string_view NETWORK_STATUS_WIFI = "wifi";
    /// The rest of the analytics vocabulary, which the engine cannot tell apart.
    static constexpr std::string_view NETWORK_STATUS_ETHERNET = "ethernet";
    static constexpr std::string_view NETWORK_STATUS_VPN = "vpn";
    static constexpr std::string_view NETWORK_STATUS_TETHER = "tether";
    static constexpr std::string_view NETWORK_STATUS_BLUETOOTH = "bluetooth";
    static constexpr std::string_view NETWORK_STATUS_OTHER = "other";

    /// `onNetworkStatusChanged` gets a status that differs from the last one seen, in this run or an earlier
    /// one. `onFirstOfflineToday`, which may be absent, gets the previous status at the first offline poll of
    /// each UTC date.
    explicit NetworkStatusMonitor(StatusCallback onNetworkStatusChanged,
                                  StatusCallback onFirstOfflineToday = {});
    NetworkStatusMonitor(const NetworkStatusMonitor&) = delete;
    NetworkStatusMonitor& operator=(const NetworkStatusMonitor&) = delete;
    ~NetworkStatusMonitor() { _polling.Stop(); }

    static std::string GetNetworkStatus();

private:
    Task Poll();
    void UpdateNetworkStatus();
    bool ReportedOfflineToday() const;
    void ReportOffline();

    StatusCallback _onNetworkStatusChanged;
    StatusCallback _onFirstOfflineToday;
    NetworkMonitorData _saveData = NetworkMonitorData::Load();
    TaskHandle _polling;
};

} // namespace Kivo::Network
