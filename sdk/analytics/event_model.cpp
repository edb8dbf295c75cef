#include "sdk/analytics/event_model.h"

#include <utility>

#include "platform/engine/data/format.h"

namespace Kivo {

std::string EventSetting::ToString() const {
    return Format("EvenSetting: firebase:{0}, adjust:{1}, facebook:{2}, kivo:{3}", EnableFirebaseAnalytics,
                  EnableAdjustAnalytics, EnableFacebookAnalytics, EnableKivoAnalytics);
}

TrackingEvent::TrackingEvent(std::string name, EventData parameters, EventSetting sinks, int eventPriority)
    : eventName(std::move(name)), priority(eventPriority), data(std::move(parameters)), setting(sinks) {}

std::string TrackingEvent::ToString() const {
    const std::string dataText = data.IsNull() ? "none" : "map(" + std::to_string(data.Map().size()) + ")";
    return Format("eventName: {0}, data: {1}, setting: {2}, priority: {3}", eventName, dataText, setting,
                  priority);
}

LevelEndSuccessEventData::LevelEndSuccessEventData(int count, ValueMap extra)
    : level(count),
      eventName(Format("level_end_success_{0}", count)),
      eventSetting(EventSetting::GetDefaultSetting()),
      priority(static_cast<int>(EventPriority::Emergence)) {
    extra.Set("level", count);
    eventData = std::move(extra);
}

} // namespace Kivo
