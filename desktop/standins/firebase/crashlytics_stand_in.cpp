#include "desktop/standins/firebase/crashlytics_stand_in.h"

namespace Kivo {

void CrashlyticsStandIn::SetCollectionEnabled(bool enabled) {
    Record("setCollectionEnabled", {{"enabled", enabled}});
}

void CrashlyticsStandIn::SetUserId(std::string_view userId) {
    Record("setUserId", {{"userId", userId}});
}

void CrashlyticsStandIn::SetCustomKey(std::string_view key, std::string_view value) {
    Record("setCustomKey", {{"key", key}, {"value", value}});
}

void CrashlyticsStandIn::Log(std::string_view message) {
    Record("log", {{"message", message}});
}

void CrashlyticsStandIn::LogException(const std::exception& exception) {
    Record("logException", {{"message", exception.what()}});
}

} // namespace Kivo
