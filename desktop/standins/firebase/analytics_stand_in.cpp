#include "desktop/standins/firebase/analytics_stand_in.h"

namespace Kivo {

namespace {

std::string_view JournalName(FirebaseConsentType type) {
    switch (type) {
        case FirebaseConsentType::AdStorage: return "adStorage";
        case FirebaseConsentType::AnalyticsStorage: return "analyticsStorage";
        case FirebaseConsentType::AdPersonalization: return "adPersonalization";
        case FirebaseConsentType::AdUserData: return "adUserData";
    }
    return "unknown";
}

} // namespace

void FirebaseAnalyticsStandIn::LogEvent(std::string_view name,
                                        std::span<const FirebaseParameter> parameters) {
    if (!IsRecording()) {
        return;
    }
    ValueMap values;
    for (const FirebaseParameter& parameter : parameters) {
        values.Set(parameter.name,
                   std::visit([](const auto& value) { return Value(value); }, parameter.value));
    }
    Record("logEvent", {{"name", name}}, std::move(values));
}

void FirebaseAnalyticsStandIn::SetUserId(std::string_view userId) {
    Record("setUserId", {{"userId", userId}});
}

void FirebaseAnalyticsStandIn::SetUserProperty(std::string_view name, std::string_view value) {
    Record("setUserProperty", {{"name", name}, {"value", value}});
}

void FirebaseAnalyticsStandIn::SetConsent(const FirebaseConsent& consent) {
    ValueMap statuses;
    for (const auto& [type, status] : consent) {
        statuses.Set(JournalName(type), status == FirebaseConsentStatus::Granted ? "granted" : "denied");
    }
    Record("setConsent", std::move(statuses));
}

void FirebaseAnalyticsStandIn::SetCollectionEnabled(bool enabled) {
    Record("setCollectionEnabled", {{"enabled", enabled}});
}

void FirebaseAnalyticsStandIn::SetSessionTimeout(std::chrono::seconds timeout) {
    Record("setSessionTimeout", {{"seconds", timeout.count()}});
}

Future<std::string> FirebaseAnalyticsStandIn::GetInstanceId() {
    Record("getInstanceId");
    return Answer("getInstanceId", [id = TextSetting("instanceId", "stand-in-instance-id")] { return id; });
}

} // namespace Kivo
