/*
 * Picks the agent's error reports out of plug-in messages and sends them on as events.
 * OnSDKCallback filters the raw text, ParseWithJson takes out the code and message, and
 * ReportWithCodeAndInfo chooses a method by code; those that send end in ReportDevAuditEvent. A
 * message that fails to parse joins the same path through ReportUnreadable. The time of the last
 * audit and two counters are kept in the object without a lock, so calls must not overlap.
 */
#include "sdk/analytics/agent/error_reporter.h"

#include <chrono>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/core/clock.h"
#include "platform/engine/core/device.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/catalogue/event_parts.h"
#include "sdk/analytics/kivo_analytics.h"
#include "sdk/analytics/masked_log.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "sdk/foundation/utilities/string_extention.h"

namespace Kivo {
namespace {

constexpr std::chrono::minutes AuditInterval{5};
// Applies separately to upload failures and load-mark errors. The counters are never reset, so the
// limit holds for the reporter's lifetime.
constexpr int MaxReportsOfOneKind = 5;
/// Failed uploads are worth a report only from this many events on, and up to this share of them uploaded.
constexpr int MinEventsToJudgeUploads = 50;
constexpr float PoorUploadRate = 0.6F;
constexpr std::size_t MaxErrorLength = 96;

std::string_view ErrorParameter(std::string_view info) {
    if (info.empty()) {
        return "Empty";
    }
    // Only a text that would be cut loses its leading white space, so that blanks don't use up the
    // limit. With 10 blanks before 90 letters, all 90 letters survive instead of 86.
    if (Text::Truncate(info, MaxErrorLength).size() < info.size()) {
        info = Detail::TrimLeadingWhiteSpace(info);
    }
    return Text::Truncate(info, MaxErrorLength);
}

std::optional<ValueMap> ReadSnapshot(std::string_view text) {
    try {
        return FromJson<ValueMap>(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

} // namespace

void AgentErrorReporter::OnSDKCallback(const std::string& raw) {
    // A cheap text search that spares other plug-ins' messages the parsing. The quotes keep a
    // longer name that merely contains the action name from matching.
    if (raw.find(Format("\"{0}\"", KivoAnalytics::ActionName)) == std::string::npos) {
        return;
    }
    LogMasked(Format("{0} ------ ParseWithJson: json:\n{1}", KivoAnalytics::Tag, raw));
    try {
        // The try also covers the reporting that ParseWithJson starts, so an exception thrown
        // there leads to ReportUnreadable too.
        ParseWithJson(raw);
    } catch (const std::exception&) {
        ReportUnreadable(raw);
    }
}

void AgentErrorReporter::ParseWithJson(const std::string& raw) {
    const Json report = ParseJson(raw);
    const Json* data = FindMember(report, "data");
    // Readable JSON of another shape is dropped quietly; only an exception leads to
    // ReportUnreadable.
    if (!data || !data->is_object()) {
        return;
    }
    const Json* code = FindMember(*data, "code");
    const Json* msg = FindMember(*data, "msg");
    if (code && msg) {
        std::int32_t number = 0;
        ReadJson(*code, number);
        // The cast keeps numbers that have no enumerator, and the switch in ReportWithCodeAndInfo
        // sends those to its default.
        ReportWithCodeAndInfo(AnalyticsCode{number}, JsonText(*msg));
    }
}

void AgentErrorReporter::ReportUnreadable(std::string_view raw) {
    constexpr std::string_view marker = "\"msg\":\"";
    const std::size_t found = raw.find(marker);
    // Keeps everything after the marker, closing quotes and braces included, since broken JSON
    // gives no reliable end. A raw text ending in "msg":"abc gives "JsonEX:abc"; without the
    // marker the whole text is used.
    const std::string info =
        Format("JsonEX:{0}", found == std::string_view::npos ? raw : raw.substr(found + marker.size()));
    Analytics::LogCrashlytics(MaskSecrets(std::string(raw)), false);
    Analytics::LogCrashlytics(MaskSecrets(info), true);
    ReportWithCodeAndInfo(AnalyticsCode::QUORL_INTERNAL_ERROR, info);
}

void AgentErrorReporter::ReportWithCodeAndInfo(AnalyticsCode code, std::string_view info) {
    // A report that arrives offline is dropped, not queued, and uses up none of the limits.
    if (Device::Reachability() == NetworkReachability::NotReachable) {
        return;
    }
    // Comes before the switch, so even a code that the default ignores can bring a due audit with
    // it.
    ReportAnalyticsAudit();
    LogMasked(Format("{0} ------ Get Code And Info: code:{1}[{2}]  \tinfo:{3}", KivoAnalytics::Tag,
                     static_cast<std::int32_t>(code), code, info));
    switch (code) {
        case AnalyticsCode::QUORL_INTERNAL_ERROR: return ReportQuorlErrorEvent(info);
        case AnalyticsCode::UPLOAD_FAIL: return ReportUploadFailEvent(info);
        case AnalyticsCode::ERROR_LOAD_MARK: return ReportRuntimeErrorEvent(info);
        case AnalyticsCode::EVENT_LOOKUP: return ReportDNSErrorEvent(info);
        case AnalyticsCode::EVENT_SESSION_ACTIVE: return ReportSessionActiveErrorEvent(info);
        default: return;
    }
}

void AgentErrorReporter::ReportAnalyticsAudit() {
    // After an audit at 10:00, a report at 10:04 brings none and one at 10:05 does.
    if (Clock::UtcNow() - _lastReportTime < AuditInterval) {
        return;
    }
    if (const std::optional<ValueMap> snapshot = ReadSnapshot(_agent.GetAuditSnapshot())) {
        ReportDevAuditEvent(AnalyticsCode{0}, "", "analytics_audit", *snapshot);
        // Moves only after a readable snapshot. A failed read leaves the audit due, and the next
        // report tries again.
        _lastReportTime = Clock::UtcNow();
    }
}

void AgentErrorReporter::ReportQuorlErrorEvent(std::string_view info) {
    ReportDevAuditEvent(AnalyticsCode::QUORL_INTERNAL_ERROR, info, "quorl");
}

void AgentErrorReporter::ReportUploadFailEvent(std::string_view info) {
    if (_reportUploadFailCount >= MaxReportsOfOneKind ||
        _agent.GetEventCountTotal() < MinEventsToJudgeUploads) {
        return;
    }
    const auto uploaded = static_cast<float>(_agent.GetEventCountUploaded());
    const auto total = static_cast<float>(_agent.GetEventCountTotal());
    // With 50 events, 29 uploaded give 0.58 and a report, while 31 give 0.62 and none. The counter
    // rises only when an event is sent, so healthy rates don't use up the limit. The total was
    // read afresh, hence the test against zero before dividing.
    if (total > 0 && uploaded / total <= PoorUploadRate) {
        ++_reportUploadFailCount;
        ReportDevAuditEvent(AnalyticsCode::UPLOAD_FAIL, info);
    }
}

void AgentErrorReporter::ReportRuntimeErrorEvent(std::string_view info) {
    if (_reportRuntimeExceptionTimes < MaxReportsOfOneKind) {
        ++_reportRuntimeExceptionTimes;
        ReportDevAuditEvent(AnalyticsCode::ERROR_LOAD_MARK, info);
    }
}

void AgentErrorReporter::ReportDNSErrorEvent(std::string_view info) {
    ReportDevAuditEvent(AnalyticsCode::EVENT_LOOKUP, info, "ka_dns");
}

void AgentErrorReporter::ReportSessionActiveErrorEvent(std::string_view info) {
    ReportDevAuditEvent(AnalyticsCode::EVENT_SESSION_ACTIVE, info, "session_active");
}

// The common end of all reports. An empty category is left out, whereas an empty error text is
// sent as "Empty".
void AgentErrorReporter::ReportDevAuditEvent(AnalyticsCode code, std::string_view errorInfo,
                                             std::string_view category, const ValueMap& extra) {
    ValueMap data{{"item_name", ToString(code)},
                  {"country", VXMConfig::VXM_COUNTRY_CODE()},
                  {"network", EventParts::ReachabilityName()},
                  {"exp", KivoAnalytics::Instance().ExperimentGroupId()}};
    EventParts::SetUnlessEmpty(data, "item_category", category);
    data.Set("err", ErrorParameter(errorInfo));
    data.Merge(extra);
    Analytics::TrackEvent("dev_audit", std::move(data), EventParts::AgentAndFirebase);
}

} // namespace Kivo
