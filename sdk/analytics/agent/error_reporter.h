#pragma once

#include <string>
#include <string_view>

#include "platform/engine/core/date_time.h"
#include "platform/engine/data/value.h"
#include "sdk/analytics/agent/analytics_agent.h"
#include "sdk/analytics/agent/analytics_code.h"

namespace Kivo {

/// Turns the agent's error reports into "dev_audit" events, within limits that keep a failing agent from
/// flooding itself. Main thread.
class AgentErrorReporter {
public:
    explicit AgentErrorReporter(IAnalyticsAgent& agent) : _agent(agent) {}

    /// Takes the message of any plug-in, and ignores those that are no error reports.
    void OnSDKCallback(const std::string& raw);
    /// Lets the next error report bring an audit snapshot with it.
    void MakeAuditDue() { _lastReportTime = DateTime(); }

private:
    void ParseWithJson(const std::string& raw);
    void ReportUnreadable(std::string_view raw);
    void ReportWithCodeAndInfo(AnalyticsCode code, std::string_view info);
    void ReportAnalyticsAudit();

    static void ReportQuorlErrorEvent(std::string_view info);
    void ReportUploadFailEvent(std::string_view info);
    void ReportRuntimeErrorEvent(std::string_view info);
    static void ReportDNSErrorEvent(std::string_view info);
    static void ReportSessionActiveErrorEvent(std::string_view info);
    static void ReportDevAuditEvent(AnalyticsCode code, std::string_view errorInfo = "",
                                    std::string_view category = "", const ValueMap& extra = {});

    IAnalyticsAgent& _agent;
    DateTime _lastReportTime;
    int _reportUploadFailCount = 0;
    int _reportRuntimeExceptionTimes = 0;
};

} // namespace Kivo
