/*
 * Tracks Android's notification permission and asks the user for it when the system version calls
 * for a dialog. RequestPermission first refreshes the status and answers at once if it is granted;
 * otherwise RequestAndroidPermission either grants without asking or queues the callback and opens
 * a dialog. The dialog's answer arrives in OnPermissionResult, perhaps on another thread, and
 * there the queue is emptied. `_mutex` guards the status and both lists, is not recursive, and is
 * therefore released before any callback or platform call.
 */
#include "sdk/extras/notifications/notification_agent_android.h"

#include <algorithm>

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/services/services.h"
#include "sdk/extras/notifications/android_version.h"

namespace Kivo {

using NotificationStatus::STATUS_DENIDED;
using NotificationStatus::STATUS_GRANTED;

namespace {

/// New enough for the dialog, so that a device of unknown version still asks its user.
constexpr std::int32_t UnknownSdkVersion = 999;

/// Detaches the handlers of a dialog.
void Close(PermissionCallbacks& callbacks) {
    // Each handler holds a raw pointer to the agent, so one left attached could outlive the agent
    // that it calls.
    callbacks.PermissionGranted.Clear();
    callbacks.PermissionDenied.Clear();
    callbacks.PermissionDeniedAndDontAskAgain.Clear();
}

// An exception ends the handler at the point where it was thrown, and the steps after that point
// are skipped. Only types derived from std::exception are caught.
template <class Handler>
void TryExecute(Handler handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        Debug::LogError(DescribeException(error));
    }
}

} // namespace

NotificationAgentAndroid::~NotificationAgentAndroid() {
    DisposePermissionCallbacks();
}

void NotificationAgentAndroid::Init() {
    if (std::exchange(_initOnce, true)) {
        return;
    }
    const std::string saved = SavedNotiPermStatus();
    // Set before the platform is asked, so that a failed query in UpdateNotiStatus leaves the last
    // run's status in place. A first run starts as denied.
    SetNotiStatus(saved.empty() ? STATUS_DENIDED : saved);
    InitPlugins();
}

std::string NotificationAgentAndroid::GetStatus() {
    Init();
    // Asked on each call, because the user can change the permission in the system settings while
    // the app runs. The first call asks twice, since Init does so too.
    UpdateNotiStatus();
    return NotiStatus();
}

bool NotificationAgentAndroid::IsAllowed() {
    return NotiStatus() == STATUS_GRANTED;
}

void NotificationAgentAndroid::RequestPermission(PermissionCallback callback) {
    if (!callback) {
        callback = [](const std::string&) {};
    }
    UpdateNotiStatus();
    if (IsAllowed()) {
        callback(STATUS_GRANTED);
        return;
    }
    TryExecute([&] { RequestAndroidPermission(callback); });
}

void NotificationAgentAndroid::InitPlugins() {
    Services::Get<INotificationCenter>().Initialize();
    Debug::Log("[Noti][AND] --- Notification Service InitPlugins");
    UpdateNotiStatus();
}

void NotificationAgentAndroid::UpdateNotiStatus() {
    TryExecute([this] {
        _permissionStatus = Services::Get<INotificationCenter>().UserPermissionToPost();
        // Only Allowed counts as granted. Every other value, NotRequested included, is saved as
        // denied.
        const std::string status =
            _permissionStatus == PermissionStatus::Allowed ? STATUS_GRANTED : STATUS_DENIDED;
        SaveNotiStatus(status);
        Debug::LogWarning(Format("[SDK][AND] --- UpdateNotiStatus:{0}  |  UserPermissionToPost:{1}", status,
                                 _permissionStatus.load()));
    });
}

// Three outcomes, by example: version 32 registers the channel and is granted; version 33 without
// the permission opens a dialog and returns unanswered; version 33 with the permission is granted
// at once. An unknown version counts as 999 and so takes the path of 33.
void NotificationAgentAndroid::RequestAndroidPermission(const PermissionCallback& callback) {
    const std::int32_t version = GetAndroidSDKVersion();
    if (version < REQUEST_PERMISSION_SDK_VERSION) {
        Debug::Log(Format("[SDK][Noti] --- #2 SDK {0} not requested -> open channel", version));
        Services::Get<INotificationCenter>().RegisterNotificationChannel(
            {FCM_DEFAULT_CHANNEL_ID, FCM_DEFAULT_CHANNEL_NAME, FCM_DEFAULT_CHANNEL_DESC,
             NotificationImportance::Default});
    } else if (auto& permissions = Services::Get<IPermissions>();
               !permissions.HasUserAuthorizedPermission(PERMISSION_POST_NOTIFICATION)) {
        Debug::Log(Format("[SDK][Noti] --- #3 SDK {0} :: Ask Post Permission", version));
        {
            // Queued before the dialog is requested, so that even an immediate answer finds the
            // callback. The lock ends with this block because SetupPermissionCallbacks and
            // OnPermissionResult take the same mutex, and holding it would deadlock.
            const std::lock_guard lock(_mutex);
            _onPermissionCallbacks.push_back(callback);
        }
        permissions.RequestUserPermission(PERMISSION_POST_NOTIFICATION, SetupPermissionCallbacks());
        return;
    }
    SaveNotiStatus(STATUS_GRANTED);
    callback(STATUS_GRANTED);
}

std::int32_t NotificationAgentAndroid::GetAndroidSDKVersion() {
    return ReadAndroidSdkVersion().value_or(UnknownSdkVersion);
}

std::shared_ptr<PermissionCallbacks> NotificationAgentAndroid::SetupPermissionCallbacks() {
    auto callbacks = std::make_shared<PermissionCallbacks>();
    // Makes one handler for each outcome, differing only in the status word. The dialog is
    // captured as a raw pointer, because a shared one stored in the object's own handlers would
    // keep the object alive through itself.
    const auto answer = [this, dialog = callbacks.get()](const char* status) {
        return [this, dialog, status](const std::string& permission) {
            OnPermissionResult(dialog, permission, status);
        };
    };
    callbacks->PermissionGranted.Add(answer(STATUS_GRANTED));
    callbacks->PermissionDenied.Add(answer(STATUS_DENIDED));
    callbacks->PermissionDeniedAndDontAskAgain.Add(answer(STATUS_DENIDED));

    const std::lock_guard lock(_mutex);
    // Must happen before the dialog can be answered, since OnPermissionResult drops an answer
    // whose dialog is not in this list.
    _permissionCallbacks.push_back(callbacks);
    return callbacks;
}

void NotificationAgentAndroid::DisposePermissionCallbacks() {
    std::vector<std::shared_ptr<PermissionCallbacks>> open;
    {
        const std::lock_guard lock(_mutex);
        // Once the list is taken, a late answer finds no entry and is ignored. Requests still
        // queued are not called.
        open.swap(_permissionCallbacks);
    }
    for (const auto& callbacks : open) {
        Close(*callbacks);
    }
}

// The pointer serves as a key and is only compared. Example: requests A and B open dialogs 1 and
// 2; the answer to dialog 1 takes both callbacks from the queue, and a later answer to dialog 2
// updates the status but finds nobody waiting.
void NotificationAgentAndroid::OnPermissionResult(const PermissionCallbacks* dialog,
                                                  const std::string& permission, const std::string& status) {
    // The dialog is closed, and the waiting requests taken, before a callback runs, because that may well ask
    // again. Each of them is answered here and nowhere else.
    std::shared_ptr<PermissionCallbacks> closed;
    std::vector<PermissionCallback> waiting;
    {
        const std::lock_guard lock(_mutex);
        const auto found = std::find_if(_permissionCallbacks.begin(), _permissionCallbacks.end(),
                                        [dialog](const auto& open) { return open.get() == dialog; });
        if (found == _permissionCallbacks.end()) {
            return; // An answer that came twice, or after the agent's end began.
        }
        // Keeps the object alive after the erase, as one of its handlers is still running.
        closed = std::move(*found);
        _permissionCallbacks.erase(found);
        if (permission == PERMISSION_POST_NOTIFICATION) {
            waiting.swap(_onPermissionCallbacks);
        }
    }
    // Saved first, so that a callback which asks IsAllowed already sees the new answer.
    SaveNotiStatus(status);
    Close(*closed);
    for (const PermissionCallback& callback : waiting) {
        RunLogged("RequestNotificationPermission's callback", [&] { callback(status); });
    }
}

// Returns a copy, because a reference would be read after the lock is released.
std::string NotificationAgentAndroid::NotiStatus() const {
    const std::lock_guard lock(_mutex);
    return _notiStatus;
}

void NotificationAgentAndroid::SetNotiStatus(const std::string& status) {
    const std::lock_guard lock(_mutex);
    _notiStatus = status;
}

void NotificationAgentAndroid::SaveNotiStatus(const std::string& status) {
    // The lock is held for the copy in memory only, not for the write to the preferences.
    SetNotiStatus(status);
    SetSavedNotiPermStatus(status);
}

} // namespace Kivo
