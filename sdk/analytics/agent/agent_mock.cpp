/*
 * Stands in for the real agent by turning calls into log lines and keeping just enough state to
 * answer the getters. Init and SetEnableErrorLog store flags, LogEvent raises a counter, and
 * nothing here sends data anywhere.
 */
#include "sdk/analytics/agent/agent_mock.h"

#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "sdk/analytics/masked_log.h"

namespace Kivo {

void AnalyticsAgentMock::Init(std::string_view appId, std::string_view deviceInfo, std::string_view baseUrl,
                              std::span<const std::string> uploadIpAddress,
                              const std::function<void()>& onInitComplete, bool isDebug) {
    _isDebug = isDebug;
    LogCall("Init", Format("{0}, {1}, {2}, [{3}], {4}", appId, deviceInfo, baseUrl,
                           Text::Join(uploadIpAddress, ","), isDebug));
    // Calling an empty std::function throws, hence the test. The callback runs on the caller's
    // thread before Init returns, so the caller must not hold a lock that the callback takes.
    if (onInitComplete) {
        onInitComplete();
    }
}

void AnalyticsAgentMock::SetUserProperty(std::string_view key, std::string_view value) {
    LogCall("SetUserProperty", Format("{0}, {1}", key, value));
}

bool AnalyticsAgentMock::IsDebug() {
    LogCall("IsDebug");
    return _isDebug;
}

void AnalyticsAgentMock::SetEnableErrorLog(bool enable) {
    _enableErrorLog = enable;
    LogCall("SetEnableErrorLog", Format("{0}", enable));
}

void AnalyticsAgentMock::LogEvent(std::string_view eventName, std::string_view parameters, int priority) {
    ++_eventCount;
    LogCall("LogEvent", Format("{0}, {1}, {2}", eventName, parameters, priority));
}

void AnalyticsAgentMock::SetTch02Value(double value) {
    LogCall("SetTch02Value", Format("{0}", value));
}

void AnalyticsAgentMock::InitCallback(std::string_view objName, std::string_view method) {
    LogCall("InitCallback", Format("{0}, {1}", objName, method));
}

int AnalyticsAgentMock::GetEventCountTotal() {
    LogCall("GetEventCountTotal");
    return _eventCount;
}

int AnalyticsAgentMock::GetEventCountUploaded() {
    LogCall("GetEventCountUploaded");
    // The same counter as the total, so the uploaded share works out at 1 and AgentErrorReporter
    // finds no upload failure to report.
    return _eventCount;
}

std::string AnalyticsAgentMock::GetAuditSnapshot() {
    LogCall("GetAuditSnapshot");
    return "";
}

// An operation without arguments still gets its brackets: "[EDT] IsDebug()".
void AnalyticsAgentMock::LogCall(std::string_view operation, std::string_view arguments) {
    LogMasked(Format("[EDT] {0}({1})", operation, arguments));
}

} // namespace Kivo
