#pragma once

#include "desktop/standins/stand_in.h"
#include "platform/services/firebase/analytics.h"

namespace Kivo {

/// Stand-in for Firebase Analytics, which only journals. Settings under "firebaseAnalytics": the reply
/// "getInstanceId", and "instanceId" ("stand-in-instance-id").
class FirebaseAnalyticsStandIn final : public StandIn, public IFirebaseAnalytics {
public:
    FirebaseAnalyticsStandIn() : StandIn("firebaseAnalytics") {}

    void LogEvent(std::string_view name, std::span<const FirebaseParameter> parameters) override;
    void SetUserId(std::string_view userId) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetConsent(const FirebaseConsent& consent) override;
    void SetCollectionEnabled(bool enabled) override;
    void SetSessionTimeout(std::chrono::seconds timeout) override;
    Future<std::string> GetInstanceId() override;
};

} // namespace Kivo
