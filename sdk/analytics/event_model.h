#pragma once

#include <optional>
#include <string>

#include "sdk/analytics/event_data.h"

namespace Kivo {

/// Which sinks receive an event. `{.EnableFirebaseAnalytics = true}` is the publisher's agent and Firebase.
struct EventSetting {
    bool EnableFirebaseAnalytics = false;
    bool EnableAdjustAnalytics = false;
    bool EnableFacebookAnalytics = false;
    bool EnableKivoAnalytics = true;

    /// All four sinks.
    static constexpr EventSetting GetDefaultSetting() { return {true, true, true, true}; }

    const std::string& ToString() const;
    bool operator==(const EventSetting&) const = default;
};

/// Lower is more urgent. Priorities travel as plain int, and only the publisher's agent reads them.
enum class EventPriority { Emergence = 0, High = 5, Default = 10, Low = 15 };

/// The priority of an event that was given none.
inline constexpr int NoPriority = -1;

/// An event on its way to a sink.
struct TrackingEvent {
    TrackingEvent() = default;
    TrackingEvent(std::string name, EventData parameters, EventSetting sinks, int eventPriority);

    /// Does not list the parameters.
    std::string ToString() const;

    std::string eventName;
    int priority = NoPriority;
    EventData data;
    EventSetting setting;
};

/// The event that marks a player's Nth won level.
struct LevelEndSuccessEventData {
    LevelEndSuccessEventData() = default;
    explicit LevelEndSuccessEventData(int count, ValueMap extra = {});

    int level = 0;
    std::string eventName;
    EventData eventData;
    std::optional<EventSetting> eventSetting;
    int priority = 0;
};

} // namespace Kivo
