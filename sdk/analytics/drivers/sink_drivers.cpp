#include "sdk/analytics/drivers/sink_drivers.h"

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/core/log.h"
#include "platform/services/firebase/analytics.h"
#include "platform/services/services.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/event_line.h"
#include "sdk/analytics/kivo_analytics.h"
#include "sdk/foundation/facebook/fb_service.h"

namespace Kivo {
namespace {

struct ToFirebaseValue {
    using Result = decltype(FirebaseParameter::value);

    Result operator()(std::monostate) const { return std::string(); }
    Result operator()(bool flag) const { return std::string(flag ? "true" : "false"); }
    Result operator()(std::int32_t number) const { return std::int64_t{number}; }
    Result operator()(std::int64_t number) const { return number; }
    Result operator()(float number) const { return double{number}; }
    Result operator()(double number) const { return number; }
    Result operator()(const Decimal& number) const { return number.ToDouble(); }
    Result operator()(const std::string& text) const { return text; }
};

} // namespace

void KivoEventDriver::FlushTrackingEvent(const TrackingEvent& event) {
    KivoAnalytics::Instance().LogEvent(event.eventName, event.data, event.priority);
}

void KivoEventDriver::SetUserProperty(std::string_view key, std::string_view value) {
    KivoAnalytics::Instance().SetUserProperty(key, value);
}

void KivoEventDriver::ReportUid(std::string_view uid) {
    KivoAnalytics::Instance().SetUid(uid);
}

void KivoEventDriver::ReportDeviceId(std::string_view deviceId) {
    KivoAnalytics::Instance().SetDeviceId(deviceId);
}

void KivoEventDriver::ReportAdjustId(std::string_view adjustId) {
    KivoAnalytics::Instance().SetAdjustId(adjustId);
}

void KivoEventDriver::ReportGoogleAdId(std::string_view googleAdId) {
    KivoAnalytics::Instance().SetAdId(googleAdId);
}

void KivoEventDriver::ReportAndroidId(std::string_view androidId) {
    KivoAnalytics::Instance().SetAndroidId(androidId);
}

void KivoEventDriver::ReportIDFV(std::string_view idfv) {
    KivoAnalytics::Instance().SetIDFV(idfv);
}

void KivoEventDriver::ReportIDFA(std::string_view idfa) {
    KivoAnalytics::Instance().SetIDFA(idfa);
}

void FirebaseEventDriver::FlushTrackingEvent(const TrackingEvent& event) {
    Debug::Log(EventLine(FMT_COMPILE("[SDK] --- Firebase logEvent: {0}"), event.ToString()).View());
    std::vector<FirebaseParameter> parameters;
    parameters.reserve(event.data.Map().size());
    for (const auto& [key, value] : event.data.Map()) {
        parameters.push_back({key, std::visit(ToFirebaseValue(), value.AsVariant())});
    }
    Services::Get<IFirebaseAnalytics>().LogEvent(event.eventName, parameters);
}

void FirebaseEventDriver::SetUserProperty(std::string_view key, std::string_view value) {
    Services::Get<IFirebaseAnalytics>().SetUserProperty(key, value);
}

void FirebaseEventDriver::ReportUid(std::string_view uid) {
    Services::Get<IFirebaseAnalytics>().SetUserId(uid);
}

void AdjustEventDriver::FlushTrackingEvent(const TrackingEvent& event) {
    std::optional<AdjustTrackedEvent> adjustEvent = Analytics::CreateAdjustEvent(event.eventName);
    if (!adjustEvent) {
        return;
    }
    Debug::Log(EventLine(FMT_COMPILE("[SDK] --- Adjust logEvent: {0}"), event.ToString()).View());
    const ValueMap& data = event.data.Map();
    adjustEvent->callbackParameters.reserve(data.size());
    adjustEvent->partnerParameters.reserve(data.size());
    for (const auto& [key, value] : data) {
        AdjustEventExtension::AddEventParameter(*adjustEvent, key, value.ToString());
    }
    Services::Get<IAdjust>().TrackEvent(*adjustEvent);
}

void FBEventDriver::FlushTrackingEvent(const TrackingEvent& event) {
    Debug::Log(EventLine(FMT_COMPILE("[SDK] --- FB logEvent: {0}"), event.ToString()).View());
    FBService::LogEvent(event.eventName, std::nullopt, event.data.Map());
}

AdjustTrackedEvent& AdjustEventExtension::AddEventParameter(AdjustTrackedEvent& adjustEvent,
                                                            const std::string& key, std::string value) {
    adjustEvent.callbackParameters.emplace_back(key, value);
    adjustEvent.partnerParameters.emplace_back(key, std::move(value));
    return adjustEvent;
}

} // namespace Kivo
