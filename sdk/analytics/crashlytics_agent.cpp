#include "sdk/analytics/crashlytics_agent.h"

#include <atomic>
#include <stdexcept>

#include "platform/engine/core/clock.h"
#include "platform/engine/data/format.h"
#include "platform/services/firebase/crashlytics.h"
#include "platform/services/services.h"
#include "sdk/foundation/firebase/firebase_util.h"

namespace Kivo {
namespace {

struct CrashlyticsState {
    std::atomic<bool> _initOnce{false};
};

std::string_view ToLogTypeString(LogType type) {
    switch (type) {
        case LogType::Error: return "e";
        case LogType::Warning: return "w";
        case LogType::Exception: return "ex";
        default: return "i";
    }
}

std::string ReportLine(std::string_view condition, std::string_view stackTrace, LogType type) {
    return Format("{0} [{1}] {2}\n{3}", FormatDateTime(Clock::LocalNow(), "%y-%m-%d %H:%M:%S"),
                  ToLogTypeString(type), condition, stackTrace);
}

} // namespace

void CrashlyticsAgent::Init() {
    if (Slot<CrashlyticsState>()._initOnce.exchange(true)) {
        return;
    }
    Debug::MessageReceived() += &CrashlyticsAgent::OnReceivedMessage;
    Services::Get<ICrashlytics>().SetCollectionEnabled(true);
}

bool CrashlyticsAgent::IsFirebaseReady() {
    return FirebaseUtil::IsFirebaseInitialized();
}

void CrashlyticsAgent::Log(std::string_view msg) {
    FirebaseUtil::LogMessage(msg);
}

void CrashlyticsAgent::LogException(const std::exception& ex) {
    FirebaseUtil::LogException(ex);
}

void CrashlyticsAgent::LogException(std::string_view msg) {
    LogException(std::runtime_error(std::string(msg)));
}

void CrashlyticsAgent::SetCustomKey(std::string_view key, std::string_view value) {
    FirebaseUtil::SetCustomData(key, value);
}

void CrashlyticsAgent::SetUserId(std::string_view uid) {
    FirebaseUtil::SetUserID(uid);
}

void CrashlyticsAgent::OnReceivedMessage(const std::string& condition, const std::string& stackTrace,
                                         LogType type) {
    if (type == LogType::Exception) {
        LogException(ReportLine(condition, stackTrace, type));
    } else if (type == LogType::Error || type == LogType::Assert) {
        Log(ReportLine(condition, stackTrace, type));
    }
}

} // namespace Kivo
