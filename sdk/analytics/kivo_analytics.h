#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/analytics/event_model.h"

namespace Kivo {

class AgentErrorReporter;
class IAnalyticsAgent;

/// The front of the publisher's analytics agent, a plug-in that stores events and uploads them.
///
/// Init and SetEnableErrorLog are for the main thread, the rest for any. Nothing is held here: before
/// Init a setter warns and drops its value. An empty value is ignored.
class KivoAnalytics {
public:
    static constexpr std::string_view Version = "1.12.1";
    static constexpr std::string_view Tag = "[QEV]";
    /// The action of the agent's error reports.
    static constexpr std::string_view ActionName = "logger_error";
    static constexpr int EventPriorityDefault = static_cast<int>(EventPriority::Default);

    static KivoAnalytics& Instance();
    static bool IsReady() { return Instance()._isReady; }

    KivoAnalytics();
    ~KivoAnalytics();

    /// Starts the agent with the collector of the user's experiment group. Acts once.
    void Init(std::string_view appId, std::string_view deviceInfo,
              const std::function<void()>& onInitComplete, bool isDebug = false,
              std::string_view firebaseId = "");

    /// Empty before Init.
    std::string ExperimentGroupId() const;
    /// Whether the agent sends error reports, which become "dev_audit" events.
    bool EnableErrorLog() const { return _enableErrorLog; }
    void SetEnableErrorLog(bool enable);

    void SetScreen(std::string_view screenName);
    void SetAdId(std::string_view id);
    void SetAdjustId(std::string_view id);
    void SetDeviceId(std::string_view deviceId);
    void SetUid(std::string_view uid);
    void SetAndroidId(std::string_view androidId);
    void SetIDFV(std::string_view idfv);
    void SetIDFA(std::string_view idfa);
    void SetUserProperty(std::string_view key, std::string_view value);

    /// These three reach the agent even before Init.
    void LogEvent(std::string_view eventName, const EventData& data = {}, int priority = NoPriority);
    void ReportEventSuccessRate();
    void SetTch02Value(double value);

private:
    IAnalyticsAgent& Agent() { return *_agent; }
    void InitCallbacks();
    bool Accepts(std::string_view setter, std::string_view value) const;

    const std::unique_ptr<IAnalyticsAgent> _agent;
    std::unique_ptr<AgentErrorReporter> _errorReporter;
    std::atomic<bool> _isReady{false};
    std::atomic<bool> _enableErrorLog{false};
    /// Written once, before `_isReady`.
    std::string _experimentGroupId;
};

} // namespace Kivo
