#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kivo {

enum class AdjustEnvironment { Sandbox, Production };
enum class AdjustLogLevel { Verbose, Info, Suppress };

struct AdjustConfig {
    std::string appToken;
    AdjustEnvironment environment = AdjustEnvironment::Sandbox;
    bool preinstallTracking = false;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
    double delayStartSeconds = 0;
    std::string fbAppId;
    /// Called on the main thread with the link that led to the installation, if there was one.
    std::function<void(const std::string&)> deferredDeeplinkCallback;
    /// The scene object through which a phone's Adjust SDK delivers that link.
    std::string receiverName;
};

struct AdjustTrackedEvent {
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    std::string token;
    Parameters callbackParameters;
    Parameters partnerParameters;
};

struct AdjustAdRevenue {
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string unit;
    std::string placement;
};

/// What Adjust may share with its partners.
struct AdjustThirdPartySharing {
    struct GranularOption {
        std::string partner;
        std::string key;
        std::string value;
    };

    void addGranularOption(std::string partner, std::string key, std::string value) {
        granularOptions.push_back({std::move(partner), std::move(key), std::move(value)});
    }

    /// Absent leaves the overall switch as it is.
    std::optional<bool> enabled;
    std::vector<GranularOption> granularOptions;
};

/// The Adjust attribution SDK. Any thread; it takes calls before Start too.
class IAdjust {
public:
    virtual ~IAdjust() = default;

    virtual void AddSessionCallbackParameter(std::string_view key, std::string_view value) = 0;
    virtual void Start(const AdjustConfig& config) = 0;

    virtual void TrackEvent(const AdjustTrackedEvent& event) = 0;
    virtual void TrackAdRevenue(const AdjustAdRevenue& revenue) = 0;
    virtual void trackThirdPartySharing(const AdjustThirdPartySharing& sharing) = 0;

    /// Adjust's device id; empty until its server has given one.
    virtual std::string GetAdid() = 0;
    /// Answers on any thread, with the empty text when the device has no advertising id.
    virtual void GetGoogleAdId(std::function<void(const std::string&)> callback) = 0;
    /// Both are empty on Android.
    virtual std::string GetIdfa() = 0;
    virtual std::string GetIdfv() = 0;
};

} // namespace Kivo
