/*
 * Stands in for a real agent where there is no native side, so that callers need no platform
 * checks. Setters and events have empty bodies, and the queries return fixed values.
 */
#pragma once

#include <atomic>

#include "sdk/analytics/agent/analytics_agent.h"

namespace Kivo {

/// There is no plug-in for iOS: this agent completes its start at once and drops everything.
class AnalyticsAgentIOS final : public IAnalyticsAgent {
public:
    void Init(std::string_view, std::string_view, std::string_view, std::span<const std::string>,
              const std::function<void()>& onInitComplete, bool isDebug) override {
        _isDebug = isDebug;
        // Runs inside Init, before it returns, so code that waits for completion goes on here as
        // well. An empty callback is skipped, since calling it would throw std::bad_function_call.
        if (onInitComplete) {
            onInitComplete();
        }
    }
    void SetScreen(std::string_view) override {}
    void SetAdId(std::string_view) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}
    void SetFirebaseId(std::string_view) override {}
    void SetAdjustId(std::string_view) override {}
    void SetDeviceId(std::string_view) override {}
    void SetUid(std::string_view) override {}
    bool IsDebug() override { return false; }
    bool EnableErrorLog() const override { return false; }
    void SetEnableErrorLog(bool) override {}
    void LogEvent(std::string_view, std::string_view, int) override {}
    void ReportEventSuccessRate() override {}
    void SetTch02Value(double) override {}
    void InitCallback(std::string_view, std::string_view) override {}
    // The counts and the snapshot below equal what the Android agent answers when a query fails,
    // so callers can treat both alike.
    int GetEventCountTotal() override { return 0; }
    int GetEventCountUploaded() override { return 0; }
    std::string GetAuditSnapshot() override { return ""; }

private:
    std::atomic<bool> _isDebug{false};
};

} // namespace Kivo
