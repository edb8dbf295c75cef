/*
 * Declares an agent that needs no service behind it. The one-argument setters pass their value
 * straight to LogCall and keep nothing, while the flags and the event counter live in atomics that
 * the getters read back.
 */
#pragma once

#include <atomic>

#include "sdk/analytics/agent/analytics_agent.h"

namespace Kivo {

/// The agent for runs in the editor: it logs every call and counts each event as uploaded.
class AnalyticsAgentMock final : public IAnalyticsAgent {
public:
    // A second call overwrites the debug flag and runs its callback again, but leaves the event
    // counter as it was.
    void Init(std::string_view appId, std::string_view deviceInfo, std::string_view baseUrl,
              std::span<const std::string> uploadIpAddress, const std::function<void()>& onInitComplete,
              bool isDebug) override;
    void SetScreen(std::string_view screenName) override { LogCall("SetScreen", screenName); }
    void SetAdId(std::string_view id) override { LogCall("SetAdId", id); }
    void SetUserProperty(std::string_view key, std::string_view value) override;
    void SetFirebaseId(std::string_view id) override { LogCall("SetFirebaseId", id); }
    void SetAdjustId(std::string_view id) override { LogCall("SetAdjustId", id); }
    void SetDeviceId(std::string_view deviceId) override { LogCall("SetDeviceId", deviceId); }
    void SetUid(std::string_view uid) override { LogCall("SetUid", uid); }
    bool IsDebug() override;
    // The one override that writes no log line.
    bool EnableErrorLog() const override { return _enableErrorLog; }
    void SetEnableErrorLog(bool enable) override;
    void LogEvent(std::string_view eventName, std::string_view parameters, int priority) override;
    void ReportEventSuccessRate() override { LogCall("ReportEventSuccessRate"); }
    void SetTch02Value(double value) override;
    void InitCallback(std::string_view objName, std::string_view method) override;
    int GetEventCountTotal() override;
    int GetEventCountUploaded() override;
    std::string GetAuditSnapshot() override;

private:
    // Static because it touches no member, so the atomics below are the object's whole state.
    static void LogCall(std::string_view operation, std::string_view arguments = "");

    // Atomic because the interface allows calls from any thread. Each value stands alone, and no
    // reader may rely on an order between them.
    std::atomic<bool> _isDebug{false};
    std::atomic<bool> _enableErrorLog{false};
    std::atomic<int> _eventCount{0};
};

} // namespace Kivo
