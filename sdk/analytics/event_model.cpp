#include "sdk/analytics/event_model.h"

#include <array>
#include <bitset>
#include <utility>

#include "platform/engine/data/format.h"
#include "sdk/analytics/event_line.h"

namespace Kivo {
namespace {

/// The text of every setting, by the bits of its flags in the order of the fields.
std::array<std::string, 16> SettingTexts() {
    std::array<std::string, 16> texts;
    for (std::size_t bits = 0; bits < texts.size(); ++bits) {
        const std::bitset<4> flags(bits);
        texts[bits] = Format("EvenSetting: firebase:{0}, adjust:{1}, facebook:{2}, kivo:{3}", flags[0],
                             flags[1], flags[2], flags[3]);
    }
    return texts;
}

} // namespace

const std::string& EventSetting::ToString() const {
    static const std::array<std::string, 16> texts = SettingTexts();
    return texts[EnableFirebaseAnalytics | EnableAdjustAnalytics << 1 | EnableFacebookAnalytics << 2 |
                 EnableKivoAnalytics << 3];
}

TrackingEvent::TrackingEvent(std::string name, EventData parameters, EventSetting sinks, int eventPriority)
    : eventName(std::move(name)), priority(eventPriority), data(std::move(parameters)), setting(sinks) {}

std::string TrackingEvent::ToString() const {
    const std::string_view dataText = data.IsNull() ? "none" : "map";
    return EventLine(FMT_COMPILE("eventName: {0}, data: {1}, setting: {2}, priority: {3}"), eventName,
                     dataText, setting.ToString(), priority)
        .Text();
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
