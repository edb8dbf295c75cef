/*
 * Brings Firebase up and guards the access to Crashlytics. Init stores the handlers and starts
 * CheckDependencies, which records the status and, when it is Available, runs the start steps for
 * crash reporting, remote config, push messages, the instance id and the login. The outcome is
 * shared through one Slot state, which the Crashlytics helpers consult before each call.
 */
#include "sdk/foundation/firebase/firebase_util.h"

#include <atomic>

#include "platform/engine/core/slot.h"
#include "platform/services/firebase/analytics.h"
#include "platform/services/firebase/crashlytics.h"
#include "platform/services/services.h"
#include "sdk/foundation/firebase/login_chain.h"
#include "sdk/foundation/firebase/push_registration.h"
#include "sdk/foundation/identity/secrets.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "sdk/foundation/logging/log.h"

namespace Kivo {

namespace {

struct State {
    // Starts as unavailable, so the helpers do nothing until a check has succeeded.
    std::atomic<FirebaseDependencyStatus> dependencyStatus{FirebaseDependencyStatus::UnavailableOther};
    std::atomic<bool> _isReady{false};
    Listener<bool> _onCheckAndFixDepsHandler;
    Listener<const std::string&> _onGetFirebaseIdHandler;
};

void StartCrashReporting() {
    // There may be no uid yet. When there is one, it is set before collection is enabled, so that
    // reports carry it from the start.
    if (const std::string uid = VXMConfig::VXM_UID(); !uid.empty()) {
        FirebaseUtil::SetUserID(uid);
    }
    Services::Get<ICrashlytics>().SetCollectionEnabled(true);
}

Task QueryInstanceId() {
    const auto query = co_await Services::Get<IFirebaseAnalytics>().GetInstanceId();
    // A failed query and an empty id are treated alike: the stored id stays as it was, and the
    // handler receives an empty string.
    const std::string id = query.Succeeded() ? query.Result() : "";
    if (id.empty()) {
        Debug::LogError("[SDK] --- Fetch FirebaseID failed on start!");
    } else {
        VXMConfig::SetFIREBASE_ID(id);
        Debug::Log("[SDK] --- Get FirebaseID: " + id);
    }
    Slot<State>()._onGetFirebaseIdHandler(id);
}

/// A step that throws, in a listener of the game for instance, costs neither the later steps nor the report.
void RunStartSteps() {
    RunLogged(StartCrashReporting);
    RunLogged(FirebaseUtil::InitRemoteConfig);
    RunLogged([] { Slot<PushRegistration>().Start(); });
    // Not awaited, so a slow answer does not hold up the login, and the id handler may run after
    // the one for the dependency check.
    Tasks::Start(QueryInstanceId());
    RunLogged([] { Slot<LoginChain>().Start(); });
}

Task CheckDependencies() {
    // Stays at this value when the check throws, so an exception takes the same path as a bad
    // status.
    auto status = FirebaseDependencyStatus::UnavailableOther;
    try {
        const auto check = co_await Services::Get<IFirebaseDependencies>().CheckAndFix();
        status = check.Result();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }

    State& state = Slot<State>();
    // Status and ready flag must be set before the start steps, since SetUserID, for one, does
    // nothing while the status is not Available.
    state.dependencyStatus = status;
    if (status == FirebaseDependencyStatus::Available) {
        state._isReady = true;
        RunStartSteps();
    } else {
        Log::E(FirebaseUtil::LOG_TAG, "Could not resolve all Firebase dependencies: {0}", status);
    }
    // Called last and for either outcome; when it receives true, the start steps have already been
    // run or begun.
    state._onCheckAndFixDepsHandler(state._isReady);
}

} // namespace

void FirebaseUtil::Init(std::function<void(bool)> onDepsCheckResult,
                        std::function<void(const std::string&)> onGetFirebaseId,
                        std::function<void(bool)> onGetKivoUIDResult, LoginCallback onFirebaseLoginResult) {
    State& state = Slot<State>();
    state._onCheckAndFixDepsHandler = std::move(onDepsCheckResult);
    state._onGetFirebaseIdHandler = std::move(onGetFirebaseId);
    // All handlers have to be in place before the check starts, because its success starts the
    // login chain.
    Slot<LoginChain>().SetHandlers(std::move(onGetKivoUIDResult), std::move(onFirebaseLoginResult));
    // A repeated Init withdraws readiness until its own check ends. The dependency status keeps
    // its earlier value meanwhile, which is why IsReady tests both.
    state._isReady = false;
    Tasks::Start(CheckDependencies());
}

FirebaseDependencyStatus FirebaseUtil::DependencyStatus() {
    return Slot<State>().dependencyStatus;
}

bool FirebaseUtil::IsFirebaseInitialized() {
    return DependencyStatus() == FirebaseDependencyStatus::Available;
}

bool FirebaseUtil::IsReady() {
    return Slot<State>()._isReady && IsFirebaseInitialized();
}

void FirebaseUtil::SetUserID(std::string_view id) {
    if (IsFirebaseInitialized()) {
        Services::Get<ICrashlytics>().SetUserId(id);
    }
}

void FirebaseUtil::SetCustomData(std::string_view key, std::string_view value) {
    if (IsFirebaseInitialized()) {
        Services::Get<ICrashlytics>().SetCustomKey(key, value);
    }
}

void FirebaseUtil::LogMessage(std::string_view message) {
    if (IsFirebaseInitialized()) {
        Services::Get<ICrashlytics>().Log(message);
    }
}

void FirebaseUtil::LogException(const std::exception& exception) {
    // An exception reported before the check has succeeded is dropped, not kept for later.
    if (IsFirebaseInitialized()) {
        Services::Get<ICrashlytics>().LogException(exception);
    }
}

void FirebaseUtil::SetAutoFetchFcmToken(bool enabled) {
    Slot<PushRegistration>().SetAutoFetchFcmToken(enabled);
}

void FirebaseUtil::StartFetchFcmToken() {
    Slot<PushRegistration>().StartFetchFcmToken();
}

void FirebaseUtil::OnMessageReceived(IFirebaseMessaging& /*sender*/, const PushMessage& message) {
    // The message is masked as a whole, since its content comes from outside and may repeat a
    // stored secret.
    Debug::Log(MaskSecrets(Format("{0} --- OnMessageReceived:{1}", LOG_TAG, message)));
}

} // namespace Kivo
