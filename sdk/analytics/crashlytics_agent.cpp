#include "sdk/analytics/crashlytics_agent.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <span>
#include <stdexcept>

#include "platform/engine/core/clock.h"
#include "platform/engine/data/format.h"
#include "platform/services/firebase/crashlytics.h"
#include "platform/services/services.h"
#include "sdk/foundation/firebase/firebase_util.h"

namespace Kivo {
namespace {

struct CrashlyticsState {
    static constexpr std::array _catchFilter{LogType::Exception};
    static constexpr std::array _logFilter{LogType::Exception, LogType::Error, LogType::Assert};

    std::atomic<bool> _initOnce{false};
};

bool Holds(std::span<const LogType> filter, LogType type) {
    return std::find(filter.begin(), filter.end(), type) != filter.end();
}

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
    if (Holds(CrashlyticsState::_catchFilter, type)) {
        LogException(ReportLine(condition, stackTrace, type));
    } else if (Holds(CrashlyticsState::_logFilter, type)) {
        Log(ReportLine(condition, stackTrace, type));
    }
}

} // namespace Kivo
