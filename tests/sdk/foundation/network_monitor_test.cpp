/*
 * Runs the monitor against a settable reachability and a test clock, collecting its callbacks in
 * lists that outlive a restart of the app. The monitor keeps its last status and the UTC time of
 * its last offline report in one preference, "status|time", and compares with it when it starts.
 * That record is what prevents a repeated report after a restart or a kill.
 */
#include "platform/engine/core/device.h"
#include "platform/engine/data/preferences.h"
#include "sdk/foundation/network/network_status_monitor.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

using enum NetworkReachability;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view Key = "kivo_network_monitor_data";

class NetworkMonitorTest : public AppTest {
protected:
    void StartMonitor(NetworkReachability reachability) {
        Device::SetReachability(reachability);
        // Reachability is set first because the monitor looks at it on starting. An earlier
        // monitor is destroyed before the new one is built.
        monitor.emplace([this](const std::string& status) { changes.push_back(status); },
                        [this](const std::string& status) { offlineReports.push_back(status); });
    }

    void Poll() { Advance(10s, 10s); }
    static std::string Saved() { return Preferences::Instance().GetString(Key); }

    std::vector<std::string> changes;
    std::vector<std::string> offlineReports;
    std::optional<Network::NetworkStatusMonitor> monitor;
};

TEST_F(NetworkMonitorTest, ReportsChangesEveryTenSecondsAndAcrossStarts) {
    StartMonitor(LocalNetwork);
    // The 1970 time means that no offline report has been made yet.
    EXPECT_EQ(Saved(), "wifi|1/1/1970 12:00 AM");

    Device::SetReachability(CarrierData);
    Advance(9s, 1s);
    EXPECT_THAT(changes, ElementsAre("wifi"));
    Advance(1s, 1s);
    EXPECT_THAT(changes, ElementsAre("wifi", "mobile"));

    Restart();
    StartMonitor(CarrierData);
    monitor.reset();
    Device::SetReachability(LocalNetwork);
    Poll();
    EXPECT_THAT(changes, ElementsAre("wifi", "mobile"));
    EXPECT_THAT(offlineReports, IsEmpty());
    EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(NetworkMonitorTest, ReportsOfflineOncePerUtcDateEvenAfterAKill) {
    clock->SetUtcOffset(10h);
    StartMonitor(LocalNetwork);
    Device::SetReachability(NotReachable);
    Poll();
    Poll();
    EXPECT_THAT(changes, ElementsAre("wifi", "none"));
    EXPECT_THAT(Lines(), ElementsAre("[NET] --- Report Offline: wifi"));
    EXPECT_EQ(Saved(), "none|12/20/2026 9:30 AM");

    KillAndRestart();
    // Now 23:30 UTC on the same date, though already the 21st at UTC+10, so no second report
    // follows. An hour later the UTC date changes too, and the status saved by then, "none", is
    // reported.
    clock->Advance(14h);
    StartMonitor(NotReachable);
    EXPECT_THAT(offlineReports, ElementsAre("wifi"));

    Advance(1h, 1h);
    EXPECT_THAT(offlineReports, ElementsAre("wifi", "none"));
}

TEST_F(NetworkMonitorTest, ReadsBackAnySavedRecord) {
    struct Case {
        const char* saved;
        std::size_t errors;
        std::size_t reports;
    };
    // The clock is at 09:30 UTC on 12/20/2026. That date at an earlier or later time suppresses
    // the report; another one, even the same day a year before, allows it. A missing time is
    // accepted quietly, while an unreadable one logs an error, and both lead to a report.
    const Case cases[] = {
        {"none|12/20/2026 12:05 AM", 0, 0},
        {"none|12/20/2026 11:59 PM|more", 0, 0},
        {"none|12/19/2026 11:59 PM", 0, 1},
        {"none|12/20/2025 9:30 AM", 0, 1},
        {"none", 0, 1},
        {"none|20.12.2026 09:30", 1, 1},
        {"none|\xff{0}", 1, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.saved);
        ClearLog();
        offlineReports.clear();
        Preferences::Instance().SetString(Key, each.saved);
        StartMonitor(NotReachable);
        EXPECT_EQ(Lines(LogType::Error).size(), each.errors);
        EXPECT_EQ(offlineReports.size(), each.reports);
    }
    EXPECT_THAT(changes, IsEmpty());
}

} // namespace
} // namespace Kivo::Testing
