/*
 * Keeps both events in one Slot state, so that those who subscribe and those who raise reach the
 * same objects.
 */
#include "sdk/foundation/backend/login_events.h"

#include "platform/engine/core/slot.h"

namespace Kivo {

namespace {

struct State {
    Event<const std::string&> userIdReceived;
    Event<const std::string&> signUpMethodKnown;
};

} // namespace

Event<const std::string&>& LoginEvents::UserIdReceived() {
    return Slot<State>().userIdReceived;
}

Event<const std::string&>& LoginEvents::SignUpMethodKnown() {
    return Slot<State>().signUpMethodKnown;
}

} // namespace Kivo
