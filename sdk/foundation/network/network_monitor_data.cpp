/*
 * Keeps the monitor's last status and report date in one preference, joined by "|". Load splits
 * the text and falls back on the defaults for what is absent; Save writes it again only when
 * needed.
 */
#include "sdk/foundation/network/network_monitor_data.h"

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/data/text.h"

namespace Kivo::Network {
namespace {

// Writing leaves out the leading zeros, which reading does not insist on.
constexpr std::string_view WrittenDatePattern = "%-m/%-d/%Y %-I:%M %p";
constexpr std::string_view ReadDatePattern = "%m/%d/%Y %I:%M %p";

} // namespace

NetworkMonitorData NetworkMonitorData::Load() {
    NetworkMonitorData data;
    const std::string saved = Preferences::Instance().GetString(K_NETWORK_MONITOR_DATA);
    if (saved.empty()) {
        return data;
    }
    const auto parts = Text::Split(saved, '|');
    data._lastReportStatus = parts[0];
    // A text without "|" gives the status alone, and the date keeps its default.
    if (parts.size() < 2) {
        return data;
    }
    if (const auto date = ParseDateTime(parts[1], ReadDatePattern)) {
        data._lastReportDate = *date;
    } else {
        Debug::LogError(Format("{0}: \"{1}\" is not a valid date", K_NETWORK_MONITOR_DATA, parts[1]));
    }
    return data;
}

void NetworkMonitorData::Save() {
    const std::pair record(_lastReportStatus, _lastReportDate);
    // The exchange remembers the record while comparing it. Nothing is remembered after Load, so
    // the first Save writes; a later one writes after a change or when the key has gone.
    if (std::exchange(_lastSaved, record) == record &&
        Preferences::Instance().HasKey(K_NETWORK_MONITOR_DATA)) {
        return;
    }
    const std::string date = FormatDateTime(_lastReportDate, WrittenDatePattern);
    Preferences::Instance().SetString(K_NETWORK_MONITOR_DATA, Format("{0}|{1}", _lastReportStatus, date));
}

} // namespace Kivo::Network
