#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/async/future.h"

namespace Kivo {

struct FirebaseUser {
    std::string userId;

    bool operator==(const FirebaseUser&) const = default;
};

/// Firebase Authentication. Main thread.
class IFirebaseAuth {
public:
    virtual ~IFirebaseAuth() = default;

    /// A user stays signed in from one start of the app to the next.
    virtual std::optional<FirebaseUser> CurrentUser() = 0;
    virtual Future<> SignInWithCustomToken(std::string_view token) = 0;
};

} // namespace Kivo
