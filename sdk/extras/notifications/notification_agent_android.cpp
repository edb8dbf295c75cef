#include "sdk/extras/notifications/notification_agent_android.h"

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
    SetNotiStatus(saved.empty() ? STATUS_DENIDED : saved);
    InitPlugins();
}

std::string NotificationAgentAndroid::GetStatus() {
    Init();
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
    {
        const std::lock_guard lock(_mutex);
        _onPermissionCallback = callback;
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
        const std::string status =
            _permissionStatus == PermissionStatus::Allowed ? STATUS_GRANTED : STATUS_DENIDED;
        SaveNotiStatus(status);
        Debug::LogWarning(Format("[SDK][AND] --- UpdateNotiStatus:{0}  |  UserPermissionToPost:{1}", status,
                                 _permissionStatus.load()));
    });
}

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
    DisposePermissionCallbacks();
    auto callbacks = std::make_shared<PermissionCallbacks>();
    callbacks->PermissionGranted.Add({this, &NotificationAgentAndroid::OnPermissionGranted});
    callbacks->PermissionDenied.Add({this, &NotificationAgentAndroid::OnPermissionDenied});
    callbacks->PermissionDeniedAndDontAskAgain.Add({this, &NotificationAgentAndroid::OnPermissionDenied});

    const std::lock_guard lock(_mutex);
    _permissionCallbacks = callbacks;
    return callbacks;
}

void NotificationAgentAndroid::DisposePermissionCallbacks() {
    const std::lock_guard lock(_mutex);
    if (const auto callbacks = std::exchange(_permissionCallbacks, nullptr)) {
        callbacks->PermissionGranted.Clear();
        callbacks->PermissionDenied.Clear();
        callbacks->PermissionDeniedAndDontAskAgain.Clear();
    }
}

void NotificationAgentAndroid::OnPermissionGranted(const std::string& permission) {
    OnPermissionResult(permission, STATUS_GRANTED);
}

void NotificationAgentAndroid::OnPermissionDenied(const std::string& permission) {
    OnPermissionResult(permission, STATUS_DENIDED);
}

void NotificationAgentAndroid::OnPermissionResult(const std::string& permission, const std::string& status) {
    // The request is closed before its callback runs, because that may well ask again.
    SaveNotiStatus(status);
    DisposePermissionCallbacks();

    std::unique_lock lock(_mutex);
    const PermissionCallback callback = _onPermissionCallback;
    lock.unlock();
    if (permission == PERMISSION_POST_NOTIFICATION) {
        callback(status);
    }
}

std::string NotificationAgentAndroid::NotiStatus() const {
    const std::lock_guard lock(_mutex);
    return _notiStatus;
}

void NotificationAgentAndroid::SetNotiStatus(const std::string& status) {
    const std::lock_guard lock(_mutex);
    _notiStatus = status;
}

void NotificationAgentAndroid::SaveNotiStatus(const std::string& status) {
    SetNotiStatus(status);
    SetSavedNotiPermStatus(status);
}

} // namespace Kivo
