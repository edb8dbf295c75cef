#pragma once

#include <cstdint>

#include "platform/engine/async/task.h"

namespace Kivo {

/// FirebaseUtil's messaging: it fetches the push token and uploads it with the device information.
/// It lives in a slot, and so outlasts the requests and tasks that call back into it. Main thread.
class PushRegistration {
public:
    void SetAutoFetchFcmToken(bool enabled) { _isAutoFetchFcmToken = enabled; }

    /// Listens to Firebase messaging, and starts the fetch unless that has been switched off.
    void Start();
    void StartFetchFcmToken();

private:
    static constexpr Seconds _retryTokenDelay{10};

    Task FetchToken();
    void UploadDeviceInfo();
    void RetryUpload();

    bool _isAutoFetchFcmToken = true;
    bool _isFetchOnce = false;
    std::int32_t _retryDeviceCount = 1;
};

} // namespace Kivo
