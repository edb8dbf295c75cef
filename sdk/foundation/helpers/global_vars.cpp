#include "sdk/foundation/helpers/global_vars.h"

#include "platform/engine/core/slot.h"

namespace Kivo::GlobalVars {

Event<std::string_view, const Value&>& Events::OnUIEvent() {
    struct State {
        Event<std::string_view, const Value&> onUIEvent;
    };
    return Slot<State>().onUIEvent;
}

} // namespace Kivo::GlobalVars
