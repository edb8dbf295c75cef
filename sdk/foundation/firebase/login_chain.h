#pragma once

#include <optional>
#include <string>

#include "platform/engine/async/task.h"
#include "platform/engine/core/event.h"
#include "platform/services/firebase/auth.h"

namespace Kivo {

/// FirebaseUtil's login: the device login or the renewal of expired tokens, then the Firebase sign-in.
/// It lives in a slot, and so outlasts the requests and tasks that call back into it. Main thread.
class LoginChain {
public:
    /// Whether the user id is known.
    using UidHandler = Listener<bool>;
    using LoginHandler = Listener<bool, const std::optional<FirebaseUser>&>;

    static constexpr Seconds LOGIN_RETRY_INTERVAL{10};
    static constexpr Seconds LOGIN_RETRY_MAX_TIME{60};

    void SetHandlers(UidHandler onGetKivoUID, LoginHandler onFirebaseLoginResult);

    /// Each step is retried until it succeeds.
    void Start();

    /// Signs in with the custom token, or with the stored one when that is empty, unless Firebase already has
    /// a user. Without `autoRetry` a failure goes to the login handler.
    Task SignIn(std::string token, bool autoRetry);

private:
    void LogInDevice();
    void RenewExpiredTokens();
    void StartSignIn();
    void ReportSignedIn();
    void RetryOrFail(std::string token, bool autoRetry, Seconds delay);
    Task SignInAfter(Seconds delay, std::string token);

    UidHandler _onGetKivoUIDHandler;
    LoginHandler _onFirebaseLoginResult;
    Seconds _retryDelayTime = LOGIN_RETRY_INTERVAL;
};

} // namespace Kivo
