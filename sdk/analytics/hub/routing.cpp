#include <chrono>
#include <stdexcept>

#include "platform/engine/data/format.h"
#include "platform/services/firebase/analytics.h"
#include "platform/services/services.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/crashlytics_agent.h"
#include "sdk/analytics/event_line.h"
#include "sdk/analytics/hub/hub_state.h"
#include "sdk/analytics/kivo_analytics.h"
#include "sdk/analytics/masked_log.h"
#include "sdk/foundation/backend/device_info_data.h"
#include "sdk/foundation/backend/login_events.h"
#include "sdk/foundation/firebase/firebase_util.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "sdk/foundation/runtime/frame_task_host.h"

namespace Kivo {
namespace {

constexpr std::chrono::minutes FirebaseSessionTimeout{30};
constexpr Seconds KivoFlushDelay{0.1};

AnalyticsHubState& Hub() {
    return AnalyticsHubState::Get();
}

void OnKivoAgentStarted() {
    Analytics::OnKivoAnalyticsInitComplete();
    const std::string groupId = KivoAnalytics::Instance().ExperimentGroupId();
    Debug::Log("[KA] --- Kivo EXP: GroupId: " + groupId);
    Analytics::SetAnalyticsExperimentGroup(groupId);
}

} // namespace

AnalyticsHubState* AnalyticsHubState::GetOrRefuse() {
    AnalyticsHubState& hub = Get();
    if (hub._isInitOnce) {
        return &hub;
    }
    const std::logic_error error("[[KA]][SDK] Analytics did not initialized, Call <Analytics.Init()> first!");
    if (FirebaseUtil::IsReady()) {
        CrashlyticsAgent::LogException(error);
    } else {
        Debug::Log(Format("Catch Error: {0}", error.what()));
    }
    return nullptr;
}

void Analytics::Init() {
    if (Hub()._isInitOnce.exchange(true)) {
        return;
    }
    LoginEvents::UserIdReceived() += &Analytics::SetFirebaseUserId;
    LoginEvents::SignUpMethodKnown() += &Analytics::SetSignUpMethod;
}

void Analytics::OnFirebaseInitCompleted() {
    Debug::Log(Format("[SDK] --- Analytics Init After FirebaseReady:{0}", IsFirebaseReady()));
    CrashlyticsAgent::Init();
    auto& firebase = Services::Get<IFirebaseAnalytics>();
    firebase.SetCollectionEnabled(true);
    firebase.SetSessionTimeout(FirebaseSessionTimeout);
    Hub()._firebaseEventDriver.TriggerFlush();
}

void Analytics::OnAdjustInitComplete() {
    Hub()._adjustEventDriver.TriggerFlush();
}

void Analytics::OnFBInitComplete() {
    Hub()._fbEventDriver.TriggerFlush();
}

void Analytics::InitKivoAnalyticService(std::string_view firebaseId) {
    if (Hub()._isKivoAnalyticInitOnce.exchange(true)) {
        return;
    }
    try {
        const std::string appId = VXMConfig::VXM_X_APP_ID();
        const std::string deviceInfo = DeviceInfoData().ToString();
        Hub()._lastReportRateDate = Clock::LocalNow();
        LogMasked(
            Format("{0} --- InitKivoAnalyticService: IsDebug:{1}  firebaseId:{2}", TAG, IsDebug, firebaseId));
        KivoAnalytics::Instance().Init(appId, deviceInfo, OnKivoAgentStarted, IsDebug, firebaseId);
    } catch (const std::exception& error) {
        LogCrashlytics(error);
    }
}

void Analytics::OnKivoAnalyticsInitComplete() {
    FrameTaskHost::Instance()->StartDelayed(KivoFlushDelay, ShouldFlushKivoEvents);
}

void Analytics::ShouldFlushKivoEvents() {
    KivoEventDriver& driver = Hub()._kivoEventDriver;
    if (driver.IsReady() || !IsKivoAnalyticsReady() || VXMConfig::VXM_UID().empty()) {
        return;
    }
    Debug::Log("[QEV][KA] --- ShouldFlushKivoEvents -> _kivoEventDriver.TriggerFlush");
    driver.TriggerFlush();
}

bool Analytics::IsFirebaseReady() {
    return FirebaseUtil::IsFirebaseInitialized();
}

bool Analytics::IsKivoAnalyticsReady() {
    return KivoAnalytics::IsReady();
}

bool Analytics::EnableDebugAnalytics() {
    return Hub()._enableDebugAnalytics;
}

void Analytics::SetEnableDebugAnalytics(bool enable) {
    Hub()._enableDebugAnalytics = enable;
}

void Analytics::Track(std::string_view key, const EventData& data, std::optional<EventSetting> setting,
                      int priority) {
    TrackEvent(key, data, setting, priority);
}

void Analytics::TrackEvent(std::string_view eventName, const EventData& data,
                           std::optional<EventSetting> eventSetting, int priority) {
    AnalyticsHubState* hub = AnalyticsHubState::GetOrRefuse();
    if (!hub) {
        return;
    }
    const EventSetting setting = eventSetting.value_or(DefaultEventSetting);
    LogMasked(
        EventLine(FMT_COMPILE("{0} --- [SDK] TrackEvent: {1} | priority: {2} | data:{3} | eventSetting: {4}"),
                  TAG, eventName, priority, data.JsonText(), setting.ToString())
            .Text());

    if (setting.EnableKivoAnalytics) {
        hub->_kivoEventDriver.AddEvent(eventName, data, setting, priority);
    }
    if (setting.EnableFirebaseAnalytics) {
        hub->_firebaseEventDriver.AddEvent(eventName, data, setting, priority);
    }
    if (setting.EnableAdjustAnalytics) {
        hub->_adjustEventDriver.AddEvent(eventName, data, setting, priority);
    }
    if (setting.EnableFacebookAnalytics) {
        hub->_fbEventDriver.AddEvent(eventName, data, setting, priority);
    }
}

void Analytics::LogCrashlytics(std::string_view msg, bool isException) {
    if (isException) {
        LogCrashlytics(std::runtime_error(std::string(msg)));
    } else if (Hub()._isInitOnce) {
        CrashlyticsAgent::Log(msg);
    }
}

void Analytics::LogCrashlytics(const std::exception& ex) {
    if (Hub()._isInitOnce) {
        CrashlyticsAgent::LogException(ex);
    }
}

} // namespace Kivo
