#pragma once

#include "desktop/standins/stand_in.h"
#include "platform/services/firebase/crashlytics.h"

namespace Kivo {

/// Stand-in for Firebase Crashlytics, which only journals, as "crashlytics". It has no settings.
class CrashlyticsStandIn final : public StandIn, public ICrashlytics {
public:
    CrashlyticsStandIn() : StandIn("crashlytics") {}

    void SetCollectionEnabled(bool enabled) override;
    void SetUserId(std::string_view userId) override;
    void SetCustomKey(std::string_view key, std::string_view value) override;
    void Log(std::string_view message) override;
    void LogException(const std::exception& exception) override;
};

} // namespace Kivo
