#include "sdk/analytics/kivo_analytics.h"

#include "platform/engine/data/format.h"
#include "sdk/analytics/agent/agent_android.h"
#include "sdk/analytics/agent/agent_ios.h"
#include "sdk/analytics/agent/agent_mock.h"
#include "sdk/analytics/agent/error_reporter.h"
#include "sdk/analytics/agent/experiment_config.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/event_line.h"
#include "sdk/analytics/masked_log.h"
#include "sdk/foundation/runtime/kivo_sdk_callback.h"

namespace Kivo {
namespace {

std::unique_ptr<IAnalyticsAgent> CreateAgent() {
    switch (CurrentAgentPlatform()) {
        case AgentPlatform::Android: return std::make_unique<AnalyticsAgentAndroid>();
        case AgentPlatform::IOS: return std::make_unique<AnalyticsAgentIOS>();
        default: return std::make_unique<AnalyticsAgentMock>();
    }
}

} // namespace

KivoAnalytics& KivoAnalytics::Instance() {
    return Slot<KivoAnalytics>();
}

KivoAnalytics::KivoAnalytics()
    : _agent(CreateAgent()), _errorReporter(std::make_unique<AgentErrorReporter>(*_agent)) {}

KivoAnalytics::~KivoAnalytics() = default;

void KivoAnalytics::Init(std::string_view appId, std::string_view deviceInfo,
                         const std::function<void()>& onInitComplete, bool isDebug,
                         std::string_view firebaseId) {
    Debug::Log(Format("{0} --- Kivo Analytics [{1}] initialing...", Tag, Version));
    if (_isReady) {
        return;
    }
    const KivoAnalyticsExperimentConfig group = KivoAnalyticsConfigManager::GetInitParams();
    if (!firebaseId.empty()) {
        Agent().SetFirebaseId(firebaseId);
    }
    _experimentGroupId = group.groupId;
    SetEnableErrorLog(group.enableErrorLog);
    _errorReporter->MakeAuditDue();
    _isReady = true;

    Agent().Init(appId, deviceInfo, group.baseUrl, group.uploadIpAddress, onInitComplete, isDebug);
    Debug::Log(Format("{0} --- Kivo Analytics [{1}] initialized.", Tag, Version));
    Debug::Log(Format("{0} --- GroupId: {1}", Tag, _experimentGroupId));
}

std::string KivoAnalytics::ExperimentGroupId() const {
    return _isReady ? _experimentGroupId : "";
}

void KivoAnalytics::SetEnableErrorLog(bool enable) {
    _enableErrorLog = enable;
    if (enable) {
        InitCallbacks();
    }
    Agent().SetEnableErrorLog(enable);
}

void KivoAnalytics::InitCallbacks() {
    try {
        const Listener<const std::string&> listener(_errorReporter.get(), &AgentErrorReporter::OnSDKCallback);
        KivoSDKCallback::RemoveCallback(listener);
        KivoSDKCallback::AddCallback(listener);
        Agent().InitCallback(KivoSDKCallback::ObjectName, KivoSDKCallback::MethodName);
    } catch (const std::exception& error) {
        Analytics::LogCrashlytics(error);
    }
}

bool KivoAnalytics::Accepts(std::string_view setter, std::string_view value) const {
    if (!_isReady) {
        LogMasked(Format("{0}[KA] --- is Not Ready {1}: {2}", Tag, setter, value), LogType::Warning);
        return false;
    }
    return !value.empty();
}

void KivoAnalytics::SetScreen(std::string_view screenName) {
    if (Accepts("SetScreen", screenName)) {
        Agent().SetScreen(screenName);
    }
}

void KivoAnalytics::SetAdId(std::string_view id) {
    if (Accepts("SetAdId", id)) {
        Agent().SetAdId(id);
    }
}

void KivoAnalytics::SetAdjustId(std::string_view id) {
    if (Accepts("SetAdjustId", id)) {
        Agent().SetAdjustId(id);
    }
}

void KivoAnalytics::SetDeviceId(std::string_view deviceId) {
    if (Accepts("SetDeviceId", deviceId)) {
        Agent().SetDeviceId(deviceId);
    }
}

void KivoAnalytics::SetUid(std::string_view uid) {
    if (Accepts("SetUid", uid)) {
        Agent().SetUid(uid);
    }
}

void KivoAnalytics::SetAndroidId(std::string_view androidId) {
    if (Accepts("SetAndroidId", androidId)) {
        Agent().SetUserProperty("android_id", androidId);
    }
}

void KivoAnalytics::SetIDFV(std::string_view idfv) {
    if (Accepts("SetIDFV", idfv)) {
        Agent().SetUserProperty("idfv", idfv);
    }
}

void KivoAnalytics::SetIDFA(std::string_view idfa) {
    if (Accepts("SetIDFA", idfa)) {
        Agent().SetUserProperty("idfa", idfa);
    }
}

void KivoAnalytics::SetUserProperty(std::string_view key, std::string_view value) {
    if (!_isReady) {
        LogMasked(Format("{0}[KA] --- is Not Ready SetUserProperty: [{1}, {2}] failed", Tag, key, value),
                  LogType::Warning);
        return;
    }
    if (key.empty() || value.empty()) {
        return;
    }
    LogMasked(Format("{0}[KA]  --- SetUserProperty: [{1}, {2}]", Tag, key, value));
    Agent().SetUserProperty(key, value);
}

void KivoAnalytics::LogEvent(std::string_view eventName, const EventData& data, int priority) {
    const std::string_view parameters = data.Map().empty() ? "" : data.JsonText();
    if (priority < 0) {
        priority = EventPriorityDefault;
    }
    LogMasked(EventLine(FMT_COMPILE("{0} --- LogEvent KivoAnalytics:{1} | raw: {2} | priority: {3}"), Tag,
                        eventName, parameters, priority)
                  .Text());
    Agent().LogEvent(eventName, parameters, priority);
}

void KivoAnalytics::ReportEventSuccessRate() {
    Agent().ReportEventSuccessRate();
}

void KivoAnalytics::SetTch02Value(double value) {
    Debug::Log(Format("{0} set tch_02_value:{1}", Tag, value));
    Agent().SetTch02Value(value);
}

} // namespace Kivo
