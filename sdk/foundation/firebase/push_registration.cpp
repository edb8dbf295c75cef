#include "sdk/foundation/firebase/push_registration.h"

#include <memory>
#include <utility>

#include "platform/services/firebase/messaging.h"
#include "platform/services/services.h"
#include "sdk/foundation/backend/device_info_upload_request.h"
#include "sdk/foundation/firebase/firebase_util.h"
#include "sdk/foundation/helpers/doubling_wait.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "sdk/foundation/network/network_util.h"
#include "sdk/foundation/runtime/frame_task_host.h"

namespace Kivo {

namespace {

void LogInfo(std::string_view text) {
    Debug::Log(Format("{0}{1}", FirebaseUtil::LOG_TAG, text));
}

void OnTokenReceived(const std::string& /*token*/) {
    LogInfo(" --- OnTokenReceived:");
}

} // namespace

void PushRegistration::Start() {
    IFirebaseMessaging& messaging = Services::Get<IFirebaseMessaging>();
    messaging.TokenReceived() -= OnTokenReceived;
    messaging.TokenReceived() += OnTokenReceived;
    messaging.MessageReceived() -= FirebaseUtil::OnMessageReceived;
    messaging.MessageReceived() += FirebaseUtil::OnMessageReceived;
    if (_isAutoFetchFcmToken) {
        StartFetchFcmToken();
    }
}

void PushRegistration::StartFetchFcmToken() {
    if (!std::exchange(_isFetchOnce, true)) {
        Tasks::Start(FetchToken());
    }
}

Task PushRegistration::FetchToken() {
    for (Seconds delay{0};; delay = _retryTokenDelay) {
        co_await WaitForRealSeconds(delay);
        if (!NetworkUtil::IsNetAvailable()) {
            continue;
        }
        LogInfo("[SDK]--- Start GetTokenAsync ---");
        const auto token = co_await Services::Get<IFirebaseMessaging>().GetToken();
        if (!token.Succeeded()) {
            continue;
        }
        if (!token.Result().empty()) {
            VXMConfig::SetFIREBASE_PUSH_TOKEN(token.Result());
            UploadDeviceInfo();
            co_return;
        }
        if (!VXMConfig::FIREBASE_PUSH_TOKEN().empty()) {
            UploadDeviceInfo();
        }
    }
}

void PushRegistration::UploadDeviceInfo() {
    if (!NetworkUtil::IsNetAvailable()) {
        RetryUpload();
        return;
    }
    LogInfo(" --- UploadDeviceInfo ---");
    const auto upload = std::make_shared<DeviceInfoUploadRequest>();
    upload->SetSuccessCallBack([] { LogInfo(" --- UploadDeviceInfo:Success"); });
    upload->SetFailCallBack([this] {
        LogInfo(" --- UploadDeviceInfo:failed");
        RetryUpload();
    });
    upload->Send();
}

void PushRegistration::RetryUpload() {
    FrameTaskHost::Instance()->StartDelayed(DoublingWait(_retryDeviceCount), [this] {
        ++_retryDeviceCount;
        UploadDeviceInfo();
    });
}

} // namespace Kivo
