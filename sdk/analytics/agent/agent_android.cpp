/*
 * Forwards analytics calls to static methods of a Java class. Setters and events go through
 * CallStatic and reads go through Query; both get the class from ClassAnalytics and turn
 * exceptions into masked error logs, so a failure in the plug-in does not reach the caller.
 */
#include "sdk/analytics/agent/agent_android.h"

#include <cstdint>
#include <exception>

#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "sdk/analytics/kivo_analytics.h"
#include "sdk/analytics/masked_log.h"

namespace Kivo {
namespace {

constexpr bool UseWorker = true;
constexpr bool UseCronet = false;

} // namespace

// Looks the class up on first use. If the lookup throws, the pointer stays null and the next call
// tries again. The lock covers the lookup, not the Java call made with the result; the reference
// stays valid because a found class is not replaced.
IAndroidClass& AnalyticsAgentAndroid::ClassAnalytics() {
    const std::lock_guard lock(_classMutex);
    if (!_classAnalytics) {
        _classAnalytics = Services::Get<IAndroidBridge>().FindClass(AnalyticsClassName);
    }
    return *_classAnalytics;
}

void AnalyticsAgentAndroid::CallStatic(std::string_view method, const AndroidArguments& arguments) {
    try {
        ClassAnalytics().CallStatic(method, arguments);
        if (_isDebug) {
            Debug::Log(Format("{0} Android call static :: {1}", KivoAnalytics::Tag, method));
        }
    } catch (const std::exception& error) {
        LogMasked(error.what(), LogType::Error);
    }
}

// The conversion is inside the try as well, so a result of the wrong type also ends as the default
// value. The type name serves the debug log only.
template <class Result>
Result AnalyticsAgentAndroid::Query(std::string_view method, std::string_view resultType) {
    try {
        IAndroidClass& plugin = ClassAnalytics();
        if (_isDebug) {
            Debug::Log(
                Format("{0} Android call static <{1}> :: {2}", KivoAnalytics::Tag, resultType, method));
        }
        return plugin.CallStatic(method).As<Result>();
    } catch (const std::exception& error) {
        LogMasked(error.what(), LogType::Error);
        return {};
    }
}

void AnalyticsAgentAndroid::SetText(std::string_view method, std::string_view value) {
    if (!value.empty()) {
        CallStatic(method, {value});
    }
}

void AnalyticsAgentAndroid::Init(std::string_view appId, std::string_view deviceInfo,
                                 std::string_view baseUrl, std::span<const std::string> uploadIpAddress,
                                 const std::function<void()>& onInitComplete, bool isDebug) {
    // Set before the call below, so that the init call itself is already logged in debug mode.
    _isDebug = isDebug;
    // The order has to match the parameters of the Java method. The upload addresses travel as one
    // text: "a" and "b" become "a,b".
    CallStatic("init", {appId, deviceInfo, App::Options().identifier, isDebug, baseUrl,
                        Text::Join(uploadIpAddress, ","), UseWorker, UseCronet});
    // CallStatic swallows the exception of a failed init, so the callback runs in that case too,
    // before Init returns.
    if (onInitComplete) {
        onInitComplete();
    }
}

void AnalyticsAgentAndroid::SetUserProperty(std::string_view key, std::string_view value) {
    // Both parts are needed; a property cannot be cleared by passing an empty value.
    if (!key.empty() && !value.empty()) {
        CallStatic("setUserProperty", {key, value});
    }
}

bool AnalyticsAgentAndroid::IsDebug() {
    return Query<bool>("isDebug", "Boolean");
}

void AnalyticsAgentAndroid::SetEnableErrorLog(bool enable) {
    // Remembered here so that EnableErrorLog can answer without a Java call. It keeps the
    // requested value even if the call below fails.
    _enableErrorLog = enable;
    CallStatic("setEnableErrorLog", {enable});
}

void AnalyticsAgentAndroid::LogEvent(std::string_view eventName, std::string_view parameters, int priority) {
    CallStatic("logEvent", {eventName, parameters, priority});
}

void AnalyticsAgentAndroid::InitCallback(std::string_view objName, std::string_view method) {
    CallStatic("initCallback", {objName, method});
}

int AnalyticsAgentAndroid::GetEventCountTotal() {
    return Query<std::int32_t>("getEventCountAll", "Int32");
}

int AnalyticsAgentAndroid::GetEventCountUploaded() {
    return Query<std::int32_t>("getEventCountUploaded", "Int32");
}

std::string AnalyticsAgentAndroid::GetAuditSnapshot() {
    return Query<std::string>("getAuditSnapshot", "String");
}

} // namespace Kivo
