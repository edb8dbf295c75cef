#pragma once

#include <string>

#include "platform/engine/core/event.h"

namespace Kivo {

/// What the login has to tell analytics, which lies a layer above it. Raised on the main thread.
class LoginEvents {
public:
    /// The user id of a device login, just before VXMConfig stores it.
    static Event<const std::string&>& UserIdReceived();
    /// The sign-up method, after a Firebase sign-in with the custom token.
    static Event<const std::string&>& SignUpMethodKnown();
};

} // namespace Kivo
