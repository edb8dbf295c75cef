#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "desktop/standins/device_profile.h"
#include "desktop/standins/journal.h"
#include "sdk/analytics/analytics.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {

inline constexpr std::string_view DeviceId = "d3v1c3-s3cr3t";

// The sinks' names in the journal and the device profile.
inline constexpr std::string_view Agent = "kivoAnalytics";
inline constexpr std::string_view Firebase = "firebaseAnalytics";
inline constexpr std::string_view Adjust = "adjust";
inline constexpr std::string_view Facebook = "facebook";

using Texts = std::vector<std::string>;

/// An app with stand-ins that keep their calls. Analytics::Init has not run.
class AnalyticsTest : public AppTest {
protected:
    void OnStarted() override;

    /// Gives each event an Adjust token that equals its name.
    static void AddAdjustTokens(const Texts& eventNames);
    /// Runs the Firebase dependency check for a user who needs no login.
    void CheckFirebase(bool available = true);
    void StartFacebook();
    /// Starts the hub and every service, and forgets the calls and log lines that this took.
    void OpenAllSinks();

    /// The calls as "call(argument,argument)".
    static Texts CallsTo(std::string_view service, std::string_view call = "");
    static Texts EventsAt(std::string_view sink);
    static std::vector<ValueMap> ParametersAt(std::string_view sink);
};

} // namespace Kivo::Testing
