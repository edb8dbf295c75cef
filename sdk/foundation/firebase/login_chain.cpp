#include "sdk/foundation/firebase/login_chain.h"

#include <algorithm>
#include <memory>

#include "platform/services/services.h"
#include "sdk/foundation/backend/auth_requests.h"
#include "sdk/foundation/backend/login_events.h"
#include "sdk/foundation/firebase/firebase_util.h"
#include "sdk/foundation/helpers/time_util.h"
#include "sdk/foundation/identity/secrets.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "sdk/foundation/logging/log.h"
#include "sdk/foundation/network/network_util.h"

namespace Kivo {

namespace {

constexpr std::string_view LOG_TAG = FirebaseUtil::LOG_TAG;
constexpr std::int32_t WithoutEnd = -1;
constexpr std::int32_t AccessTokenRetrySeconds = 10;

bool IsExpired(std::int32_t obtainedAt, std::int32_t validSeconds) {
    return TimeUtil::GetCurrentTimeStamp() / 1000 - obtainedAt >= validSeconds;
}

} // namespace

void LoginChain::SetHandlers(UidHandler onGetKivoUID, LoginHandler onFirebaseLoginResult) {
    _onGetKivoUIDHandler = std::move(onGetKivoUID);
    _onFirebaseLoginResult = std::move(onFirebaseLoginResult);
}

void LoginChain::Start() {
    if (VXMConfig::VXM_UID().empty()) {
        LogInDevice();
        return;
    }
    RunLogged([this] { _onGetKivoUIDHandler(true); });
    RenewExpiredTokens();
}

void LoginChain::LogInDevice() {
    Log::I(LOG_TAG, "no uid exists. Fetch uid form server");
    const auto onLoggedIn = [this] {
        RunLogged([this] { _onGetKivoUIDHandler(true); });
        StartSignIn();
    };
    std::make_shared<AuthUserRequest>()->SetRetryTimes(WithoutEnd).SetSuccessCallBack(onLoggedIn).Send();
}

void LoginChain::RenewExpiredTokens() {
    if (IsExpired(VXMConfig::VXM_AUTH_TOKEN_TIME(), VXMConfig::TOKEN_VALID_TIME())) {
        const auto renewal = std::make_shared<RefreshTokenRequest>();
        renewal->SetRetryTimes(WithoutEnd).SetRetryWaitSeconds(AccessTokenRetrySeconds).Send();
    }
    if (IsExpired(VXMConfig::VXM_FIREBASE_TOKEN_TIME(), VXMConfig::FIREBASE_TOKEN_VALID_TIME)) {
        const auto renewal = std::make_shared<RefreshFirebaseTokenRequest>();
        renewal->SetRetryTimes(WithoutEnd).SetSuccessCallBack([this] { StartSignIn(); }).Send();
    } else {
        StartSignIn();
    }
}

void LoginChain::StartSignIn() {
    Tasks::Start(SignIn(VXMConfig::FIREBASE_AUTH_TOKEN(), /*autoRetry=*/true));
}

Task LoginChain::SignIn(std::string token, bool autoRetry) {
    IFirebaseAuth& auth = Services::Get<IFirebaseAuth>();
    if (const std::optional<FirebaseUser> user = auth.CurrentUser()) {
        Log::I(LOG_TAG, "[Auth] user exists，UserId:" + user->userId);
        _onFirebaseLoginResult(true, user);
        co_return;
    }

    if (token.empty()) {
        token = VXMConfig::FIREBASE_AUTH_TOKEN();
    }
    Log::I(LOG_TAG, "[Auth] Firebase Token:");
    if (token.empty() || !NetworkUtil::IsNetAvailable()) {
        RetryOrFail(std::move(token), autoRetry, std::min(_retryDelayTime, LOGIN_RETRY_MAX_TIME));
        if (autoRetry) {
            _retryDelayTime += LOGIN_RETRY_INTERVAL;
        }
        co_return;
    }

    const Future<> signIn = co_await auth.SignInWithCustomToken(token);
    if (!signIn.Succeeded()) {
        Log::E(LOG_TAG,
               "[Auth] SignInWithCustomTokenAsync encountered an error: " + MaskSecrets(signIn.Error()));
        RetryOrFail(std::move(token), autoRetry, _retryDelayTime);
        co_return;
    }
    ReportSignedIn();
}

void LoginChain::ReportSignedIn() {
    const std::optional<FirebaseUser> user = Services::Get<IFirebaseAuth>().CurrentUser();
    RunLogged([&] { _onFirebaseLoginResult(user.has_value(), user); });
    _retryDelayTime = LOGIN_RETRY_INTERVAL;
    LoginEvents::SignUpMethodKnown().Invoke("google");
}

void LoginChain::RetryOrFail(std::string token, bool autoRetry, Seconds delay) {
    if (autoRetry) {
        Tasks::Start(SignInAfter(delay, std::move(token)));
    } else {
        _onFirebaseLoginResult(false, std::nullopt);
    }
}

Task LoginChain::SignInAfter(Seconds delay, std::string token) {
    co_await WaitForRealSeconds(delay);
    co_await SignIn(std::move(token), /*autoRetry=*/true);
}

} // namespace Kivo
