#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/event.h"
#include "platform/engine/data/json.h"
#include "platform/engine/data/value.h"
#include "platform/services/firebase/auth.h"
#include "platform/services/firebase/dependencies.h"
#include "platform/services/firebase/messaging.h"
#include "sdk/foundation/backend/login_events.h"
#include "sdk/foundation/firebase/firestore_operations.h"

namespace Kivo {

/// Brings Firebase up and logs the install in, retrying each step until it succeeds. Main thread, callbacks
/// included, unless an operation says otherwise. Analytics hears of the login through LoginEvents.
class FirebaseUtil : public FirestoreOperations {
public:
    static constexpr std::string_view LOG_TAG = "[Firebase]";

    using LoginCallback = std::function<void(bool success, const std::optional<FirebaseUser>& user)>;

    /// Starts the dependency check and, when it passes, crash reporting, Remote Config, messaging, the
    /// instance-id query and the login chain. Any callback may be absent.
    ///
    /// With a stored user id `onGetKivoUIDResult`, and with a signed-in user also `onFirebaseLoginResult`,
    /// come before `onDepsCheckResult`. `onGetFirebaseId` gets empty text when the query fails. After a
    /// failed check only `onDepsCheckResult` is called.
    static void Init(std::function<void(bool)> onDepsCheckResult,
                     std::function<void(const std::string&)> onGetFirebaseId,
                     std::function<void(bool)> onGetKivoUIDResult, LoginCallback onFirebaseLoginResult);

    // Any thread.
    static FirebaseDependencyStatus DependencyStatus();
    /// Whether the last dependency check that reported has passed.
    static bool IsFirebaseInitialized();
    /// As IsFirebaseInitialized, but false again while the check of a further Init runs.
    static bool IsReady();

    // Crash reporting. Any thread; these do nothing unless IsFirebaseInitialized.
    static void SetUserID(std::string_view id);
    static void SetCustomData(std::string_view key, std::string_view value);
    static void LogMessage(std::string_view message);
    static void LogException(const std::exception& exception);

    /// Whether the push token is fetched as soon as messaging starts; it is by default.
    static void SetAutoFetchFcmToken(bool enabled);
    /// Fetches the push token and then uploads the device information. Only the first call counts.
    static void StartFetchFcmToken();
    static void OnMessageReceived(IFirebaseMessaging& sender, const PushMessage& message);

    /// Sets this service's own Remote Config defaults and fetches. RemoteConfigManager works beside it on the
    /// same values.
    static void InitRemoteConfig();
    static void AppendDefaultValue(std::string_view key, Value value);
    static bool IsFetchSuccess();
    /// Raised with the defaults just before InitRemoteConfig sets them, so that a listener can add its own.
    static Event<ValueMap&>& OnSetDefaultParams();
    /// Raised when the activation of the fetched values has been started, not when it has ended.
    static Event<>& OnFetchRemoteSuccess();

    static bool HasRemoteKey(std::string_view key);
    /// An unknown key, or with a warning a value of another type, reads as false or 0.
    static bool GetRemoteBooleanValue(std::string_view key);
    static std::int64_t GetRemoteLongValue(std::string_view key);
    static std::string GetRemoteStringValue(std::string_view key);
    static double GetRemoteDoubleValue(std::string_view key);
    /// A value that cannot be read, or spells no such number, gives the default registered here, or 0.
    static std::int32_t GetRemoteIntValue(std::string_view key);
    static float GetRemoteFloatValue(std::string_view key);

    /// Reads the value, or when that is empty the default registered here, as JSON (see ReadJson). Absent
    /// when there is neither. Throws JsonError when the text is no valid `T`.
    template <class T>
    static std::optional<T> GetRemoteConfig(std::string_view key) {
        const std::string text = RemoteTextOrDefault(key);
        return text.empty() ? std::nullopt : std::optional<T>(FromJson<T>(text));
    }

private:
    static std::string RemoteTextOrDefault(std::string_view key);
};

} // namespace Kivo
