#include <string>

#include "platform/engine/core/clock.h"
#include "platform/engine/data/format.h"
#include "platform/services/firebase/analytics.h"
#include "platform/services/services.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/crashlytics_agent.h"
#include "sdk/analytics/hub/hub_state.h"
#include "sdk/analytics/kivo_analytics.h"
#include "sdk/analytics/masked_log.h"
#include "sdk/foundation/logging/log.h"

namespace Kivo {
namespace {

using Manager = MidWarePropertiesManager;

void Report(void (Manager::*operation)(std::string_view), std::string_view value) {
    if (AnalyticsHubState* hub = AnalyticsHubState::GetOrRefuse()) {
        (hub->_propertiesManager.*operation)(value);
    }
}

} // namespace

void Analytics::SetUid(std::string_view uid) {
    Report(&Manager::ReportUid, uid);
}

void Analytics::SetBLevel(int bLevel) {
    Report(&Manager::ReportBLevel, std::to_string(bLevel));
}

void Analytics::SetBPlay(int bPlay) {
    Report(&Manager::ReportBPlay, std::to_string(bPlay));
}

void Analytics::SetAnalyticsExperimentGroup(std::string_view groupName) {
    Report(&Manager::ReportAnalyticsExperimentGroup, groupName);
}

void Analytics::SetSignUpMethod(std::string_view methodName) {
    Report(&Manager::ReportSignUpMethod, methodName);
}

void Analytics::SetDeviceId(std::string_view deviceId) {
    Report(&Manager::ReportDeviceId, deviceId);
}

void Analytics::SetFirstOpenTime(std::string_view firstOpenTime) {
    Report(&Manager::ReportFirstOpenTime, firstOpenTime);
}

void Analytics::SetIsIapUser(bool isIapUser) {
    Report(&Manager::ReportIsIapUser, isIapUser ? "true" : "false");
}

void Analytics::SetNetworkStatus(std::string_view networkStatus) {
    Report(&Manager::ReportNetworkStatus, networkStatus);
}

void Analytics::SetAdjustDeviceId(std::string_view adjustId) {
    Report(&Manager::ReportAdjustId, adjustId);
}

void Analytics::SetAndroidId(std::string_view androidId) {
    Report(&Manager::ReportAndroidId, androidId);
}

void Analytics::SetAttStatus(std::string_view attStatus) {
    Report(&Manager::ReportAttStatus, attStatus);
}

void Analytics::SetNotiPerm(std::string_view notiPrem) {
    Report(&Manager::ReportNotiPerm, notiPrem);
}

void Analytics::SetGoogleAdId(std::string_view adId) {
    Report(&Manager::ReportGoogleAdId, adId);
}

void Analytics::SetIDFV(std::string_view idfv) {
    Report(&Manager::ReportIDFV, idfv);
}

void Analytics::SetIDFA(std::string_view idfa) {
    Report(&Manager::ReportIDFA, idfa);
}

void Analytics::SetUserCreatedTime(std::string_view timestamp) {
    Report(&Manager::ReportUserCreatedTimestamp, timestamp);
}

void Analytics::SetUserProperty(std::string_view key, std::string_view value) {
    AnalyticsHubState* hub = AnalyticsHubState::GetOrRefuse();
    if (!hub) {
        return;
    }
    hub->_kivoEventDriver.AddProperty(key, value);
    hub->_firebaseEventDriver.AddProperty(key, value);
    ReportEventSuccessRate();
    LogMasked(Format("[KA] --- SetUserProperty -> propertyName:{0}, propertyValue:{1}", key, value));
}

void Analytics::ReportEventSuccessRate() {
    AnalyticsHubState& hub = AnalyticsHubState::Get();
    const DateTime now = Clock::LocalNow();
    DateTime last = hub._lastReportRateDate;
    if (now - last > hub._reportSuccessInterval &&
        hub._lastReportRateDate.compare_exchange_strong(last, now)) {
        KivoAnalytics::Instance().ReportEventSuccessRate();
    }
}

void Analytics::FirebaseSetUserProperty(std::string_view propertyName, std::string_view propertyValue) {
    if (!IsFirebaseReady()) {
        Debug::Log("[KA] --- Firebase not ready, call Firebase Init first!");
        return;
    }
    Services::Get<IFirebaseAnalytics>().SetUserProperty(propertyName, propertyValue);
}

void Analytics::SetFirebaseUserId(std::string_view uid) {
    if (!IsFirebaseReady()) {
        return;
    }
    Log::I(TAG, MaskSecrets(Format("SetUserIDProperty -> userID:{0}", uid)));
    Services::Get<IFirebaseAnalytics>().SetUserId(uid);
    CrashlyticsAgent::SetUserId(uid);
}

} // namespace Kivo
