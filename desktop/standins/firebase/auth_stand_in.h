#pragma once

#include "desktop/standins/stand_in.h"
#include "platform/services/firebase/auth.h"

namespace Kivo {

/// Stand-in for Firebase Authentication. It takes any token, and keeps the signed-in user in the app's data
/// folder. Settings under "auth": the reply "signIn", and "userId" ("stand-in-user"); with an empty one a
/// sign-in succeeds without a user.
class FirebaseAuthStandIn final : public StandIn, public IFirebaseAuth {
public:
    FirebaseAuthStandIn() : StandIn("auth") {}

    std::optional<FirebaseUser> CurrentUser() override;
    Future<> SignInWithCustomToken(std::string_view token) override;
};

} // namespace Kivo
