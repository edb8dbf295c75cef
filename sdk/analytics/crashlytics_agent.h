#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/engine/core/log.h"

namespace Kivo {

/// The SDK's way to Firebase Crashlytics. Nothing is buffered: until the Firebase dependency check has
/// passed, every report is dropped. Any thread.
class CrashlyticsAgent {
public:
    /// From now on an exception in the engine log is a non-fatal report, and an error or a failed
    /// assertion a log line. Acts once.
    static void Init();
    static bool IsFirebaseReady();

    /// A breadcrumb that later reports carry.
    static void Log(std::string_view msg);
    /// A non-fatal report.
    static void LogException(const std::exception& ex);
    static void LogException(std::string_view msg);
    static void SetCustomKey(std::string_view key, std::string_view value);
    static void SetUserId(std::string_view uid);

private:
    static void OnReceivedMessage(const std::string& condition, const std::string& stackTrace, LogType type);
};

} // namespace Kivo
