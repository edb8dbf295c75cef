#pragma once

#include <exception>
#include <string_view>

namespace Kivo {

/// Firebase Crashlytics. Any thread.
class ICrashlytics {
public:
    virtual ~ICrashlytics() = default;

    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
    /// A line that later reports carry.
    virtual void Log(std::string_view message) = 0;
    /// A non-fatal report.
    virtual void LogException(const std::exception& exception) = 0;
};

} // namespace Kivo
