#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Kivo {

/// The publisher's analytics agent on one platform. Any thread.
class IAnalyticsAgent {
public:
    virtual ~IAnalyticsAgent() = default;

    /// `onInitComplete` may be absent.
    virtual void Init(std::string_view appId, std::string_view deviceInfo, std::string_view baseUrl,
                      std::span<const std::string> uploadIpAddress,
                      const std::function<void()>& onInitComplete, bool isDebug = false) = 0;
    virtual void SetScreen(std::string_view screenName) = 0;
    virtual void SetAdId(std::string_view id) = 0;
    virtual void SetUserProperty(std::string_view key, std::string_view value) = 0;
    virtual void SetFirebaseId(std::string_view id) = 0;
    virtual void SetAdjustId(std::string_view id) = 0;
    virtual void SetDeviceId(std::string_view deviceId) = 0;
    virtual void SetUid(std::string_view uid) = 0;
    virtual bool IsDebug() = 0;
    virtual bool EnableErrorLog() const = 0;
    virtual void SetEnableErrorLog(bool enable) = 0;
    /// `parameters` is a JSON object, or empty.
    virtual void LogEvent(std::string_view eventName, std::string_view parameters, int priority = 0) = 0;
    virtual void ReportEventSuccessRate() = 0;
    virtual void SetTch02Value(double value) = 0;
    /// Names the scene object and its method that receive the agent's error reports.
    virtual void InitCallback(std::string_view objName, std::string_view method) = 0;
    virtual int GetEventCountTotal() = 0;
    virtual int GetEventCountUploaded() = 0;
    /// A JSON object of audit figures, or empty.
    virtual std::string GetAuditSnapshot() = 0;
};

} // namespace Kivo
