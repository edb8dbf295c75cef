/*
 * Journals each Adjust command with its arguments and answers the id queries from settings. Start
 * also sets the flag that GetAdid depends on and may post a deferred deep link to the main thread.
 * Both callbacks, for the link and for the advertising id, are posted and not run inside the call
 * that asks for them.
 */
#include "desktop/standins/analytics/adjust_stand_in.h"

#include <utility>

#include "platform/engine/async/workers.h"

namespace Kivo {
namespace {

std::string_view LevelName(AdjustLogLevel level) {
    switch (level) {
        case AdjustLogLevel::Verbose: return "verbose";
        case AdjustLogLevel::Suppress: return "suppress";
        // Every level without a case of its own is journalled as "info".
        default: return "info";
    }
}

ValueMap ToMap(const AdjustTrackedEvent::Parameters& parameters) {
    ValueMap map;
    for (const auto& [key, value] : parameters) {
        map.Set(key, value);
    }
    return map;
}

} // namespace

void AdjustStandIn::AddSessionCallbackParameter(std::string_view key, std::string_view value) {
    Record("addSessionCallbackParameter", {{"key", key}, {"value", value}});
}

void AdjustStandIn::Start(const AdjustConfig& config) {
    Record("start", {{"appToken", config.appToken},
                     {"production", config.environment == AdjustEnvironment::Production},
                     {"preinstallTracking", config.preinstallTracking},
                     {"logLevel", LevelName(config.logLevel)},
                     {"delayStart", config.delayStartSeconds},
                     {"fbAppId", config.fbAppId},
                     {"receiver", config.receiverName}});
    _started = true;
    // Without a link in the settings, or without a callback in the config, nothing is posted. The
    // flag is already set by now, so the callback can get the device id.
    if (const std::string link = TextSetting("deeplink"); !link.empty() && config.deferredDeeplinkCallback) {
        // The lambda owns copies of callback and link, because the config is only borrowed and may
        // be gone when it runs.
        MainThread::Post([deliver = config.deferredDeeplinkCallback, link] { deliver(link); });
    }
}

void AdjustStandIn::TrackEvent(const AdjustTrackedEvent& event) {
    // Checked first to spare the conversion of both parameter maps when nothing is journalled.
    if (IsRecording()) {
        Record("logEvent",
               {{"name", event.token}, {"partnerParameters", ToMap(event.partnerParameters).ToJson()}},
               ToMap(event.callbackParameters));
    }
}

void AdjustStandIn::TrackAdRevenue(const AdjustAdRevenue& revenue) {
    Record("trackAdRevenue", {{"source", revenue.source},
                              {"revenue", revenue.revenue},
                              {"currency", revenue.currency},
                              {"network", revenue.network},
                              {"unit", revenue.unit},
                              {"placement", revenue.placement}});
}

void AdjustStandIn::trackThirdPartySharing(const AdjustThirdPartySharing& sharing) {
    ValueMap options;
    for (const auto& option : sharing.granularOptions) {
        // The partner is part of the key, so partners "a" and "b" with the same option "x" give
        // "a.x" and "b.x" and do not overwrite each other.
        options.Set(option.partner + "." + option.key, option.value);
    }
    // An unset choice is journalled as null, which keeps it apart from an explicit false.
    Record("trackThirdPartySharing", {{"enabled", sharing.enabled ? Value(*sharing.enabled) : Value()}},
           std::move(options));
}

std::string AdjustStandIn::GetAdid() {
    return _started ? TextSetting("adid", "stand-in-adjust-id") : "";
}

void AdjustStandIn::GetGoogleAdId(std::function<void(const std::string&)> callback) {
    Record("getGoogleAdId");
    const auto post = FlagSetting("answerFromWorker", false) ? &Workers::Post : &MainThread::Post;
    // The id is read now, on the caller's thread, so a setting changed before the answer arrives
    // does not alter it.
    post([callback = std::move(callback), id = TextSetting("googleAdId", "stand-in-advertising-id")] {
        callback(id);
    });
}

} // namespace Kivo
