#pragma once

#include <string_view>

#include "platform/engine/core/event.h"
#include "platform/engine/data/value.h"
#include "platform/engine/graphics/color.h"

/// The names and colours that the debug panel and its views share.
namespace Kivo::GlobalVars {

struct Events {
    static constexpr std::string_view EventTabClicked = "evt_tab_clicked";
    static constexpr std::string_view EventViewClosed = "evt_view_closed";
    static constexpr std::string_view EventMonitorClicked = "evt_monitor_clicked";

    /// Raised with an event's name and its data, which is null when it has none.
    static Event<std::string_view, const Value&>& OnUIEvent();
};

struct Consts {
    static constexpr std::string_view DefaultTabName = "Tab";
    static constexpr std::string_view DefaultOptionName = "Opt";
};

struct Colors {
    static constexpr Color Gray{1, 1, 1, 0.12F};
    static constexpr Color Gray2{1, 1, 1, 0.036F};
    static constexpr Color LightGreen{0.02F, 1, 1, 0.788F};
};

} // namespace Kivo::GlobalVars
