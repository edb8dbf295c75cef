/*
 * Sends named events to Analytics and keeps the priority table that goes with them. Many of the
 * helpers build a set of values, merge the caller's extra values into it and end in LogEvent,
 * which looks up the priority by event name when none is given. The table sits in the shared state
 * behind a mutex. A priority must be set before the event is logged, since it is read at the
 * moment of the call.
 */
#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/kivo_analytics.h"
#include "sdk/facade/kivo_sdk_state.h"
#include "sdk/foundation/helpers/kivo_sdk_utils.h"

namespace Kivo {

namespace {

// Takes data by value so that it can be moved into the merge; the caller's extra map is left
// unchanged.
void LogMerged(std::string_view eventName, ValueMap data, const ValueMap& extra) {
    KivoSDK::LogEvent(eventName, KivoSDKUtils::MergeDictionary(std::move(data), extra));
}

// Adds the scene as "item_name" only if there is one, so an empty scene adds no key instead of an
// empty text.
void LogNotiPermEvent(std::string_view eventName, ValueMap data, std::string_view scene,
                      const ValueMap& extra) {
    if (!scene.empty()) {
        data.Set("item_name", scene);
    }
    LogMerged(eventName, std::move(data), extra);
}

} // namespace

// A negative priority means "not given" and triggers the lookup; 0 and above are passed on as they
// are. The lookup releases its lock before Analytics::Track runs.
void KivoSDK::LogEvent(std::string_view eventName, const EventData& data, int priority) {
    Analytics::Track(eventName, data, std::nullopt, priority < 0 ? GetEventPriorityInt(eventName) : priority);
}

void KivoSDK::SetEventPriority(EventPriority priority, std::string_view eventName) {
    // An empty name is ignored, and a name set twice keeps the later priority.
    if (!eventName.empty()) {
        const std::lock_guard lock(Shared()._mutex);
        Shared()._eventPriorities[std::string(eventName)] = priority;
    }
}

// Locks once per name, not once for the list, so another thread can see part of the list updated.
void KivoSDK::SetEventPriority(EventPriority priority, const Names& eventNames) {
    for (const std::string& eventName : eventNames) {
        SetEventPriority(priority, eventName);
    }
}

void KivoSDK::SetEventPriority(EventPriority priority, std::initializer_list<std::string> eventNames) {
    // The conversion to Names picks the overload above; passing the list as it is would call this
    // one again without end.
    SetEventPriority(priority, Names(eventNames));
}

// An unknown name gives EventPriority::Default without adding an entry, which operator[] would do.
EventPriority KivoSDK::GetEventPriority(std::string_view eventName) {
    State& state = Shared();
    const std::lock_guard lock(state._mutex);
    const auto found = state._eventPriorities.find(eventName);
    return found == state._eventPriorities.end() ? EventPriority::Default : found->second;
}

int KivoSDK::GetEventPriorityInt(std::string_view eventName) {
    return static_cast<int>(GetEventPriority(eventName));
}

// These priorities go into the same table, so a later SetEventPriority call for "level_start"
// replaces this one, and calling this method again puts it back.
void KivoSDK::SetSDKEventPriority() {
    SetEventPriority(EventPriority::Emergence,
                     {"tch_ad_rev_roas_001", "tch_ad_rev_roas_02", "level_start", "level_end"});
}

// A call before init is dropped with a warning and not kept for later, so the screen must be set
// again afterwards.
void KivoSDK::SetScreen(std::string_view screen, std::string_view extra) {
    if (IsInitialSuccess()) {
        Analytics::SetCurrentScreen(screen, extra);
    } else {
        Debug::LogWarning(Format("[Kivo] :: SetScreen {0} can not be set before SDK init!", screen));
    }
}

std::string KivoSDK::GetKivoExperimentGroupId() {
    return KivoAnalytics::IsReady() ? KivoAnalytics::Instance().ExperimentGroupId() : "not_set";
}

void KivoSDK::LogDevAudit(std::string_view errorCode, std::string_view err, std::string_view country,
                          std::string_view network) {
    LogEvent("dev_audit", {{"item_category", "error_event"},
                           {"item_name", errorCode},
                           {"err", err},
                           {"country", country},
                           {"network", network}});
}

// Calls Track directly with its own setting, so the priority table is not consulted here. The time
// is sent as text with six decimals: 2.5 seconds becomes "2.500000".
void KivoSDK::LogSDKInfo(Seconds time) {
    const EventData data{{"boost_time", Format("{0:.6f}", time.count())},
                         {"device_id", DeviceId()},
                         {"version", Version},
                         {"network", Network::NetworkStatusMonitor::GetNetworkStatus()}};
    Analytics::Track("sdk_info", data, EventSetting{.EnableFirebaseAnalytics = true});
}

void KivoSDK::LogIAPImp(std::string_view scene, const ValueMap& extra) {
    Analytics::IAPImp(scene, extra);
}

void KivoSDK::LogIAPClose(std::string_view scene, const ValueMap& extra) {
    Analytics::IAPClose(scene, extra);
}

void KivoSDK::LogIAPClick(std::string_view scene, std::string_view productId, std::string_view basePlan,
                          std::string_view offerId, const ValueMap& extra) {
    Analytics::IAPClick(scene, productId, basePlan, offerId, extra);
}

void KivoSDK::LogTutorialBegin(const EventData& extra) {
    LogEvent("tutorial_begin", extra);
}

// The step is part of the event name, so step 3 logs "tutorial_3_imp". A priority must therefore
// be set for each step's name separately.
void KivoSDK::LogTutorialImp(int step, const EventData& extra) {
    LogEvent(Format("tutorial_{0}_imp", step), extra);
}

void KivoSDK::LogTutorialNextClick(int step, const EventData& extra) {
    LogEvent(Format("tutorial_{0}_next_clk", step), extra);
}

void KivoSDK::LogTutorialComplete(const EventData& extra) {
    LogEvent("tutorial_complete", extra);
}

void KivoSDK::LogTutorialClose(const EventData& extra) {
    LogEvent("tutorial_close", extra);
}

void KivoSDK::LogAttReguideImp(std::string_view type, int showTimes, int installDays, const ValueMap& extra) {
    LogMerged("att_reguide_imp", {{"type", type}, {"show_times", showTimes}, {"install_days", installDays}},
              extra);
}

void KivoSDK::LogAttReguideClick(std::string_view type, std::string_view action, int showTimes,
                                 int installDays, const ValueMap& extra) {
    LogMerged("att_reguide_clk",
              {{"type", type}, {"show_times", showTimes}, {"install_days", installDays}, {"action", action}},
              extra);
}

// The result travels under "item_category" here, while LogNotiPermResult uses "result" for it and
// puts the style in "item_category".
void KivoSDK::LogAttReguideResult(std::string_view type, std::string_view action, std::string_view result,
                                  int showTimes, int installDays, const ValueMap& extra) {
    LogMerged("att_reguide_result",
              {{"type", type},
               {"show_times", showTimes},
               {"install_days", installDays},
               {"action", action},
               {"item_category", result}},
              extra);
}

void KivoSDK::LogNotiPermImp(int requestTimes, int showTimes, int deniedTimes, std::string_view promptTrigger,
                             std::string_view style, std::string_view scene, const ValueMap& extra) {
    LogNotiPermEvent("noti_perm_imp",
                     {{"item_category", style},
                      {"request_times", requestTimes},
                      {"show_times", showTimes},
                      {"denied_times", deniedTimes},
                      {"prompt_trigger", promptTrigger}},
                     scene, extra);
}

void KivoSDK::LogNotiPermResult(int requestTimes, int showTimes, int deniedTimes, std::string_view result,
                                std::string_view promptTrigger, std::string_view style,
                                std::string_view scene, const ValueMap& extra) {
    LogNotiPermEvent("noti_perm_result",
                     {{"request_times", requestTimes},
                      {"show_times", showTimes},
                      {"denied_times", deniedTimes},
                      {"prompt_trigger", promptTrigger},
                      {"result", result},
                      {"item_category", style}},
                     scene, extra);
}

// The page name fills "item_category", the key that holds the style in LogNotiPermImp and
// LogNotiPermResult.
void KivoSDK::LogNotiPermRationaleImp(std::string_view pageName, std::string_view scene,
                                      const ValueMap& extra) {
    LogNotiPermEvent("noti_perm_rationale_imp", {{"item_category", pageName}}, scene, extra);
}

void KivoSDK::LogNotiPermRationaleResult(std::string_view result, std::string_view pageName,
                                         std::string_view scene, const ValueMap& extra) {
    LogNotiPermEvent("noti_perm_rationale_result", {{"result", result}, {"item_category", pageName}}, scene,
                     extra);
}

} // namespace Kivo
