/*
 * Forwards crash notes and exceptions along two routes. The Crash methods call Crashlytics
 * directly and drop the input while Firebase is not ready, whereas the Report methods hand it to
 * Analytics without that check.
 */
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/crashlytics_agent.h"
#include "sdk/facade/kivo_sdk.h"

namespace Kivo {

void KivoSDK::CrashLog(std::string_view message) {
    if (IsFirebaseReady()) {
        CrashlyticsAgent::Log(message);
    }
}

void KivoSDK::CrashLogException(std::string_view message) {
    if (IsFirebaseReady()) {
        CrashlyticsAgent::LogException(message);
    }
}

void KivoSDK::CrashException(const std::exception& ex) {
    if (IsFirebaseReady()) {
        CrashlyticsAgent::LogException(ex);
    }
}

void KivoSDK::CrashSetCustomKeys(std::string_view key, std::string_view value) {
    if (IsFirebaseReady()) {
        CrashlyticsAgent::SetCustomKey(key, value);
    }
}

void KivoSDK::Report(std::string_view message) {
    Analytics::LogCrashlytics(message, false);
}

// The flag true marks the message as an exception; Report makes the same call with false.
void KivoSDK::ReportException(std::string_view message) {
    Analytics::LogCrashlytics(message, true);
}

void KivoSDK::ReportException(const std::exception& ex) {
    Analytics::LogCrashlytics(ex);
}

} // namespace Kivo
