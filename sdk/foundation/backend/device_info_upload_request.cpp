/*
 * Posts the device data as JSON to the device endpoint, with the access token in a header. The
 * base class drives it: each attempt calls CreateRequest, and a successful exchange leads to
 * RequestSuccessCallBack, which records the upload in VXMConfig.
 */
#include "sdk/foundation/backend/device_info_upload_request.h"

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "sdk/foundation/backend/device_data.h"
#include "sdk/foundation/backend/server_const.h"
#include "sdk/foundation/identity/vxm_config.h"

namespace Kivo {

DeviceInfoUploadRequest& DeviceInfoUploadRequest::SetPushEnabled(bool enabled) {
    _pushEnabled = enabled;
    return *this;
}

std::string DeviceInfoUploadRequest::RequestURL() const {
    return ServerConst::GetFullUrl(ServerConst::API_DEVICE_UPLOAD);
}

std::optional<HttpRequest> DeviceInfoUploadRequest::CreateRequest() {
    const DeviceData data(_pushEnabled);
    Debug::Log(Format("[SDK] --- Send DeviceData:{0}", data));

    HttpRequest request = CreatePost();
    request.headers.emplace_back(ServerConst::HEADER_PARAM_ACCESS_TOKEN, VXMConfig::VXM_AUTH_TOKEN());
    request.body = data.ToJson();
    return request;
}

// The body is not looked at: an exchange that succeeded is enough, so this never turns one into a
// failed attempt.
bool DeviceInfoUploadRequest::RequestSuccessCallBack(const std::string& /*response*/) {
    Debug::Log("[SDK] --- Send DeviceData Success");
    VXMConfig::SetIS_UPLOAD_DEVICE_SUCCESS(true);
    return true;
}

} // namespace Kivo
