#include "sdk/analytics/drivers/event_driver.h"

#include <algorithm>
#include <utility>

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "sdk/analytics/masked_log.h"

namespace Kivo {

template <class Hold, class Send>
void AbstractEventDriver::HoldOrSend(Hold hold, Send send) {
    if (!_isDrained) {
        const std::lock_guard lock(_mutex);
        if (!_isDrained) {
            hold();
            return;
        }
    }
    RunLogged(send);
}

void AbstractEventDriver::AddEvent(const TrackingEvent& event) {
    HoldOrSend([&] { _eventBuffer.Push(event); }, [&] { FlushTrackingEvent(event); });
}

void AbstractEventDriver::AddEvent(std::string_view eventName, const EventData& data, EventSetting setting,
                                   int priority) {
    AddEvent(TrackingEvent(std::string(eventName), data, setting, priority));
}

void AbstractEventDriver::AddProperty(std::string_view key, std::string_view value) {
    HoldOrSend([&] { _userPropertyMap[std::string(key)] = value; }, [&] { SetUserProperty(key, value); });
}

void AbstractEventDriver::SetUid(std::string_view uid) {
    SetIdentifier("user_id", uid, &AbstractEventDriver::ReportUid);
}

void AbstractEventDriver::SetDeviceId(std::string_view deviceId) {
    SetIdentifier("device_id", deviceId, &AbstractEventDriver::ReportDeviceId);
}

void AbstractEventDriver::SetAdjustId(std::string_view adjustId) {
    SetIdentifier("adjust_id", adjustId, &AbstractEventDriver::ReportAdjustId);
}

void AbstractEventDriver::SetGoogleAdId(std::string_view googleAdId) {
    SetIdentifier("ad_id", googleAdId, &AbstractEventDriver::ReportGoogleAdId);
}

void AbstractEventDriver::SetAndroidId(std::string_view androidId) {
    SetIdentifier("android_id", androidId, &AbstractEventDriver::ReportAndroidId);
}

void AbstractEventDriver::SetIDFV(std::string_view idfv) {
    SetIdentifier("idfv", idfv, &AbstractEventDriver::ReportIDFV);
}

void AbstractEventDriver::SetIDFA(std::string_view idfa) {
    SetIdentifier("idfa", idfa, &AbstractEventDriver::ReportIDFA);
}

void AbstractEventDriver::SetIdentifier(std::string_view key, std::string_view value, Report report) {
    const MidWarePropertyDelayedAction identifier{std::string(key), std::string(value),
                                                  std::bind_front(report, this)};
    const auto hold = [&] {
        Identifiers& held = _predefinedPropertyDelayedActions;
        // A ready sink gets every value, also one that has to wait for the flush.
        if (_isDriverReady || std::find(held.begin(), held.end(), identifier) == held.end()) {
            held.push_back(identifier);
        }
    };
    HoldOrSend(hold, [&] { identifier.Execute(); });
}

void AbstractEventDriver::TriggerFlush() {
    // The first caller drains everything, so a later one has nothing to do.
    if (_isDriverReady.exchange(true)) {
        return;
    }
    while (const std::optional<FlushStep> step = TakeFlushStep()) {
        SendFlushStep(*step);
    }
}

std::optional<AbstractEventDriver::FlushStep> AbstractEventDriver::TakeFlushStep() {
    const std::lock_guard lock(_mutex);
    FlushStep step{std::exchange(_predefinedPropertyDelayedActions, {}), std::exchange(_userPropertyMap, {})};
    if (TrackingEvent event; _eventBuffer.Pop(event)) {
        step.event = std::move(event);
    }
    if (step.identifiers.empty() && step.properties.empty() && !step.event) {
        _isDrained = true;
        return std::nullopt;
    }
    return step;
}

void AbstractEventDriver::SendFlushStep(const FlushStep& step) {
    for (const MidWarePropertyDelayedAction& identifier : step.identifiers) {
        LogMasked(Format("[QEV][KA] --- FlushAll predefined Properties: {0}:{1}", identifier.key,
                         identifier.value));
        RunLogged([&] { identifier.Execute(); });
    }
    for (const auto& property : step.properties) {
        LogMasked(Format("[QEV][KA] --- FlushAll Properties: {0}:{1}", property.first, property.second));
        RunLogged([&] { SetUserProperty(property.first, property.second); });
    }
    if (step.event) {
        Debug::Log("[QEV][KA] --- FlushAll Events: " + step.event->eventName);
        RunLogged([&] { FlushTrackingEvent(*step.event); });
    }
}

} // namespace Kivo
