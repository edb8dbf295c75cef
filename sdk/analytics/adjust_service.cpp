/*
 * Configures and starts Adjust, then collects its identifiers as they become available. Start adds
 * the session parameters, launches the SDK, asks for the advertising id and leaves a coroutine to
 * mark the service ready after a fixed wait. The two cached ids share one mutex, because callbacks
 * and readers may be on different threads.
 */
#include "sdk/analytics/adjust_service.h"

#include <chrono>
#include <utility>

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/services/adjust.h"
#include "platform/services/services.h"

namespace Kivo {
namespace {

/// Just past Adjust's start delay, so that it has had the chance to get its device id.
constexpr std::chrono::milliseconds StartWait{5100};

IAdjust& Adjust() {
    return Services::Get<IAdjust>();
}

void AddSessionParameter(std::string_view key, std::string_view value) {
    if (!value.empty()) {
        Adjust().AddSessionCallbackParameter(key, value);
    }
}

AdjustConfig MakeConfig(std::string_view appToken, std::string_view fbAppId,
                        AdjustService::Callback onDeeplinkCallback, bool showLogs) {
    AdjustConfig config{
        .appToken = std::string(appToken),
        .environment = AdjustEnvironment::Production,
        .preinstallTracking = true,
        .logLevel = showLogs ? AdjustLogLevel::Verbose : AdjustLogLevel::Suppress,
        .delayStartSeconds = AdjustService::delayTime,
        .fbAppId = std::string(fbAppId),
    };
    // The receiver name is set only along with a callback to deliver to.
    if (onDeeplinkCallback) {
        config.deferredDeeplinkCallback = std::move(onDeeplinkCallback);
        config.receiverName = "Adjust";
    }
    return config;
}

} // namespace

AdjustService& AdjustService::Instance() {
    return Slot<AdjustService>();
}

void AdjustService::Start(std::string_view appToken, std::string_view fbAppId, std::string_view firebaseId,
                          std::string_view deviceId, Callback onInitComplete, Callback onDeeplinkCallback,
                          Callback onGetGoogleAdIdCallback, bool showLogs) {
    if (appToken.empty()) {
        LogE(LOG_TAG, "Adjust没有设置token，无法进行初始化");
        return;
    }
    RunLogged([&] {
        // Added before Adjust starts, so that its first session already carries them. Empty values
        // are left out.
        AddSessionParameter("user_pseudo_id", firebaseId);
        AddSessionParameter("device_id", deviceId);
        Adjust().Start(MakeConfig(appToken, fbAppId, std::move(onDeeplinkCallback), showLogs));
        FetchGoogleAdIdAsync(std::move(onGetGoogleAdIdCallback));
        LogI(LOG_TAG, Format("----- Start AdjustService[{0}]  AdjustVer:{1} -----", Version, AdjustVersion));
        Tasks::Start(CompleteStart(std::move(onInitComplete)));
    });
}

// The callback is taken by value, so the coroutine owns it across the wait, long after Start has
// returned.
Task AdjustService::CompleteStart(Callback onInitComplete) {
    co_await WaitForRealSeconds(StartWait);
    // Ready means that 5100 ms have passed, 100 ms more than the 5 s start delay, not that Adjust
    // has confirmed anything.
    _isReady = true;
    if (onInitComplete) {
        onInitComplete(Adjust().GetAdid());
    }
}

void AdjustService::TrackADRevenue(double value, std::string_view currency, std::string_view adSource,
                                   std::string_view adUnitId, std::string_view adPlacement) {
    Adjust().TrackAdRevenue({
        .source = "applovin_max_sdk",
        .revenue = value,
        .currency = std::string(currency.empty() ? "USD" : currency),
        .network = std::string(adSource),
        .unit = std::string(adUnitId),
        .placement = std::string(adPlacement),
    });
}

// An empty answer is not kept, so the next call asks Adjust again; once an id has come, it is
// served from the cache.
std::string AdjustService::AdjustId() {
    const std::lock_guard lock(_idMutex);
    if (_adjustId.empty()) {
        _adjustId = Adjust().GetAdid();
    }
    return _adjustId;
}

std::string AdjustService::GoogleAdId() {
    // The mutex is not held during the request: the answer may come on this same thread, and its
    // handler locks the same non-recursive mutex. The second read picks up such an immediate
    // answer; a later one shows in a later call.
    if (KnownGoogleAdId().empty()) {
        FetchGoogleAdIdAsync({});
    }
    return KnownGoogleAdId();
}

std::string AdjustService::IDFA() const {
    return Adjust().GetIdfa();
}

std::string AdjustService::IDFV() const {
    return Adjust().GetIdfv();
}

void AdjustService::LogI(std::string_view tag, std::string_view content) {
    Debug::Log(Format("{0} {1}", tag, content));
}

void AdjustService::LogE(std::string_view tag, std::string_view content) {
    Debug::LogError(Format("{0} {1}", tag, content));
}

void AdjustService::FetchGoogleAdIdAsync(Callback callback) {
    // The handler keeps a plain pointer to this service, which therefore has to live until the
    // answer comes. An empty id ends it early, without storing anything or telling the caller.
    Adjust().GetGoogleAdId([this, callback = std::move(callback)](const std::string& id) {
        if (id.empty()) {
            return;
        }
        {
            // The lock covers the assignment alone and is released before the callback, which may
            // itself call GoogleAdId or AdjustId.
            const std::lock_guard lock(_idMutex);
            _googleAdId = id;
        }
        if (callback) {
            callback(id);
        }
    });
}

std::string AdjustService::KnownGoogleAdId() {
    const std::lock_guard lock(_idMutex);
    return _googleAdId;
}

} // namespace Kivo
