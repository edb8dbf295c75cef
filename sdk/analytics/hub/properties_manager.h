#pragma once

#include <string_view>

#include "sdk/analytics/drivers/sink_drivers.h"

namespace Kivo {

/// Gives each of the SDK's own user properties and identifiers, under its fixed name, first to the
/// publisher's agent and then to Firebase. Any thread.
class MidWarePropertiesManager {
public:
    MidWarePropertiesManager(KivoEventDriver& kivoDriver, FirebaseEventDriver& firebaseDriver)
        : _kivoEventDriver(kivoDriver), _firebaseEventDriver(firebaseDriver) {}

    void ReportBLevel(std::string_view bLevel);
    void ReportBPlay(std::string_view bPlay);
    void ReportAnalyticsExperimentGroup(std::string_view groupName);
    void ReportSignUpMethod(std::string_view methodName);
    void ReportFirstOpenTime(std::string_view firstOpenTime);
    void ReportIsIapUser(std::string_view isIapUser);
    void ReportNetworkStatus(std::string_view networkStatus);

    // These ignore an empty value.
    void ReportUid(std::string_view uid);
    void ReportDeviceId(std::string_view deviceId);
    void ReportAdjustId(std::string_view adjustId);
    void ReportAttStatus(std::string_view attStatus);
    void ReportNotiPerm(std::string_view notiPerm);
    void ReportAndroidId(std::string_view androidId);
    void ReportGoogleAdId(std::string_view googleAdId);
    void ReportIDFV(std::string_view idfv);
    void ReportIDFA(std::string_view idfa);
    void ReportUserCreatedTimestamp(std::string_view timestamp);

private:
    using IdentifierSetter = void (AbstractEventDriver::*)(std::string_view);

    void ReportProperty(std::string_view name, std::string_view value);
    void ReportUnlessEmpty(std::string_view name, std::string_view value);
    /// An identifier of the publisher's agent that is also a property of both sinks.
    void ReportIdentifier(std::string_view name, std::string_view value, IdentifierSetter setter);

    KivoEventDriver& _kivoEventDriver;
    FirebaseEventDriver& _firebaseEventDriver;
};

} // namespace Kivo
