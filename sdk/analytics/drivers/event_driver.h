#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/drivers/event_buffer.h"
#include "sdk/analytics/event_model.h"

namespace Kivo {

class IEventDriver {
public:
    virtual ~IEventDriver() = default;
    virtual void TriggerFlush() = 0;
    virtual void AddEvent(const TrackingEvent& event) = 0;
};

/// An identifier that waits for its sink. Two are equal when their keys are.
struct MidWarePropertyDelayedAction {
    void Execute() const { reportAction(value); }
    bool operator==(const MidWarePropertyDelayedAction& other) const { return key == other.key; }

    std::string key;
    std::string value;
    std::function<void(std::string_view)> reportAction;
};

/// Stands between the hub and one sink. Until TriggerFlush it holds the first value of each identifier,
/// the last value of each property and every event; afterwards it sends on the caller's thread.
///
/// Any thread. The sink is never called with the lock held, so it may log and report freely. An event
/// that arrives during the flush joins the end of the line, and so never overtakes an earlier one; an
/// identifier or a property goes out before the next held event.
/// An exception from the sink is logged and costs only the item that caused it.
class AbstractEventDriver : public IEventDriver {
public:
    /// Sends the held identifiers, then the properties, then the events.
    void TriggerFlush() override;
    /// True from the beginning of the first flush.
    bool IsReady() const { return _isDriverReady; }

    void AddEvent(const TrackingEvent& event) override;
    void AddEvent(std::string_view eventName, const EventData& data = {}, EventSetting setting = {},
                  int priority = NoPriority);
    virtual void AddProperty(std::string_view key, std::string_view value);

    void SetUid(std::string_view uid);
    void SetDeviceId(std::string_view deviceId);
    void SetAdjustId(std::string_view adjustId);
    void SetGoogleAdId(std::string_view googleAdId);
    void SetAndroidId(std::string_view androidId);
    void SetIDFV(std::string_view idfv);
    void SetIDFA(std::string_view idfa);

protected:
    virtual void FlushTrackingEvent(const TrackingEvent& event) = 0;

    // A sink overrides those that it has a use for.
    virtual void SetUserProperty(std::string_view /*key*/, std::string_view /*value*/) {}
    virtual void ReportUid(std::string_view /*uid*/) {}
    virtual void ReportDeviceId(std::string_view /*deviceId*/) {}
    virtual void ReportAdjustId(std::string_view /*adjustId*/) {}
    virtual void ReportGoogleAdId(std::string_view /*googleAdId*/) {}
    virtual void ReportAndroidId(std::string_view /*androidId*/) {}
    virtual void ReportIDFV(std::string_view /*idfv*/) {}
    virtual void ReportIDFA(std::string_view /*idfa*/) {}

private:
    using Report = void (AbstractEventDriver::*)(std::string_view);
    using Identifiers = std::vector<MidWarePropertyDelayedAction>;
    using Properties = std::map<std::string, std::string>;

    /// One step of the flush: the oldest event, and whatever must reach the sink before it.
    struct FlushStep {
        Identifiers identifiers;
        Properties properties;
        std::optional<TrackingEvent> event;
    };

    void SetIdentifier(std::string_view key, std::string_view value, Report report);
    template <class Hold, class Send>
    void HoldOrSend(Hold hold, Send send);
    /// Absent once nothing is held, which also ends the holding.
    std::optional<FlushStep> TakeFlushStep();
    void SendFlushStep(const FlushStep& step);

    std::mutex _mutex;
    KivoEventBuffer<TrackingEvent> _eventBuffer;
    Properties _userPropertyMap;
    Identifiers _predefinedPropertyDelayedActions;
    std::atomic<bool> _isDriverReady{false};
    std::atomic<bool> _isDrained{false};
};

} // namespace Kivo
