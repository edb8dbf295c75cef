#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Kivo {

class IConsentAgent;

/// The privacy-consent step of start-up. Main thread.
class KivoConsent {
public:
    static constexpr std::string_view Version = "1.0.9";
    static constexpr std::string_view Tag = "[KivoConsent]";

    /// Asks the consent plug-in for its dialog. When it answers, the consent modes are reported and
    /// `onComplete` gets the plug-in's status code, or 0 for an unreadable answer. Without the plug-in
    /// `onComplete` never runs, so a caller needs a time-out of its own.
    static void StartConsent(std::function<void(std::int32_t status)> onComplete,
                             const std::string& deviceId = "", std::int32_t debugGeography = -1,
                             const std::string& dmaMapRule = "", bool enableCountryCheck = false);

    /// Passes the exception to crash reporting.
    static void LogException(const std::exception& ex);

private:
    static IConsentAgent& Agent();
    static void OnSDKCallback(const std::string& msg);
};

} // namespace Kivo
