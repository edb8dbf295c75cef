/*
 * Declares the agent that passes analytics to Java by method name. The one-line setters below
 * differ only in that name, and SetText filters out empty values for them. The class handle is
 * created once and shared, and the two flags are atomic, so they can be read while another thread
 * sets them.
 */
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/services/android_bridge.h"
#include "sdk/analytics/agent/analytics_agent.h"

namespace Kivo {

/// Calls the publisher's Android plug-in. A missing class or a failing call is logged as an error; a query
/// then answers false, 0 or the empty text.
class AnalyticsAgentAndroid final : public IAnalyticsAgent {
public:
    // Has to equal the full name of the Java class, package included; the lookup is by this text,
    // so a mismatch shows only at run time.
    static constexpr std::string_view AnalyticsClassName = "com.kivo.quorl.analytics.Analytics";

    void Init(std::string_view appId, std::string_view deviceInfo, std::string_view baseUrl,
              std::span<const std::string> uploadIpAddress, const std::function<void()>& onInitComplete,
              bool isDebug) override;
    void SetScreen(std::string_view screenName) override { SetText("setScreen", screenName); }
    void SetAdId(std::string_view id) override { SetText("setAdId", id); }
    void SetUserProperty(std::string_view key, std::string_view value) override;
    void SetFirebaseId(std::string_view id) override { SetText("setFirebaseId", id); }
    void SetAdjustId(std::string_view id) override { SetText("setAdjustId", id); }
    void SetDeviceId(std::string_view deviceId) override { SetText("setDeviceId", deviceId); }
    void SetUid(std::string_view uid) override { SetText("setUid", uid); }
    bool IsDebug() override;
    // Answers from the local flag, unlike IsDebug, which asks the plug-in.
    bool EnableErrorLog() const override { return _enableErrorLog; }
    void SetEnableErrorLog(bool enable) override;
    void LogEvent(std::string_view eventName, std::string_view parameters, int priority) override;
    void ReportEventSuccessRate() override { CallStatic("reportEventRate"); }
    void SetTch02Value(double value) override { CallStatic("setTch02Value", {value}); }
    void InitCallback(std::string_view objName, std::string_view method) override;
    int GetEventCountTotal() override;
    int GetEventCountUploaded() override;
    std::string GetAuditSnapshot() override;

private:
    // Throws when the lookup does, so call it inside a try block, as CallStatic and Query do.
    IAndroidClass& ClassAnalytics();
    /// Makes no call for an empty value.
    void SetText(std::string_view method, std::string_view value);
    void CallStatic(std::string_view method, const AndroidArguments& arguments = {});
    // Defined in the source file, so it can be used only there.
    template <class Result>
    Result Query(std::string_view method, std::string_view resultType);

    // Guards the creation of _classAnalytics.
    std::mutex _classMutex;
    std::shared_ptr<IAndroidClass> _classAnalytics;
    // Turns on the log line for each call; false until Init sets it.
    std::atomic<bool> _isDebug{false};
    std::atomic<bool> _enableErrorLog{false};
};

} // namespace Kivo
