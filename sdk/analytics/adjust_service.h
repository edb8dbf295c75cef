#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/engine/async/task.h"

namespace Kivo {

/// Starts the Adjust attribution SDK, reports ad revenue to it and hands back its identifiers.
/// Start is for the main thread, the rest for any.
class AdjustService {
public:
    using Callback = std::function<void(const std::string&)>;

    static constexpr std::string_view Version = "1.6.1";
    static constexpr std::string_view AdjustVersion = "4.38.0";
    static constexpr std::string_view LOG_TAG = "[ADJUST]";
    /// How many seconds Adjust holds back its first session.
    static constexpr double delayTime = 5.0;

    static AdjustService& Instance();

    /// `onInitComplete` gets Adjust's device id, which may still be empty, just after the start delay.
    /// `onGetGoogleAdIdCallback` gets the advertising id, if there is one, on any thread.
    /// Without a token it logs an error and calls nothing.
    void Start(std::string_view appToken, std::string_view fbAppId = "", std::string_view firebaseId = "",
               std::string_view deviceId = "", Callback onInitComplete = {}, Callback onDeeplinkCallback = {},
               Callback onGetGoogleAdIdCallback = {}, bool showLogs = false);

    /// Sent whether or not the service is ready. An empty currency is "USD".
    void TrackADRevenue(double value, std::string_view currency, std::string_view adSource,
                        std::string_view adUnitId, std::string_view adPlacement);

    bool IsReady() const { return _isReady; }
    std::string AdjustId();
    /// While it is empty, each read asks Adjust again without waiting for the answer.
    std::string GoogleAdId();
    std::string IDFA() const;
    std::string IDFV() const;

    static void LogI(std::string_view tag, std::string_view content);
    static void LogE(std::string_view tag, std::string_view content);

private:
    Task CompleteStart(Callback onInitComplete);
    void FetchGoogleAdIdAsync(Callback callback);
    std::string KnownGoogleAdId();

    std::mutex _idMutex;
    std::string _googleAdId;
    std::string _adjustId;
    std::atomic<bool> _isReady{false};
};

} // namespace Kivo
