#include "sdk/foundation/backend/auth_requests.h"

#include "platform/engine/data/json_writer.h"
#include "sdk/foundation/backend/device_info_data.h"
#include "sdk/foundation/backend/event_config.h"
#include "sdk/foundation/backend/loggable_json.h"
#include "sdk/foundation/backend/login_events.h"
#include "sdk/foundation/backend/server_const.h"
#include "sdk/foundation/backend/token_response.h"
#include "sdk/foundation/helpers/time_util.h"
#include "sdk/foundation/identity/id_helper.h"
#include "sdk/foundation/identity/secrets.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "sdk/foundation/logging/log_extension.h"

namespace Kivo {

namespace {

/// Logs the answer and the summary of its data. Absent when it has none.
std::optional<TokenResponse> ReadTokenResponse(const RequestBase& request, const std::string& response) {
    LogExtension::Log(request, LoggableJson(response));
    try {
        std::optional<TokenResponse> data = FromJson<ResponseData<TokenResponse>>(response).data;
        if (data) {
            LogExtension::Log(request, data->ToString());
        }
        return data;
    } catch (const JsonError& error) {
        LogExtension::LogError(request, "The answer cannot be read: {0}", error.what());
        return std::nullopt;
    }
}

HttpRequest WithCredentials(HttpRequest request) {
    request.headers.emplace_back(ServerConst::HEADER_PARAM_UID, VXMConfig::VXM_UID());
    request.headers.emplace_back(ServerConst::HEADER_PARAM_ACCESS_TOKEN, VXMConfig::VXM_AUTH_TOKEN());
    return request;
}

} // namespace

std::string AuthUserRequest::RequestURL() const {
    return ServerConst::GetFullUrl(ServerConst::API_AUTH_SECRET);
}

std::optional<HttpRequest> AuthUserRequest::CreateRequest() {
    HttpRequest request = CreatePost();
    request.headers.emplace_back(ServerConst::HEADER_PARAM_DEVICE_INFO, DeviceInfoData().ToString());
    request.body = BuildJson([](Json& json) {
        WriteMember(json, "secret", VXMConfig::VXM_DEVICE_ID());
        WriteMember(json, "eventConfig", EventConfig::Build());
    });
    Debug::Log("[SDK] --- AuthUserRequest json: " + LoggableJson(request.body));
    return request;
}

bool AuthUserRequest::RequestSuccessCallBack(const std::string& response) {
    const std::optional<TokenResponse> data = ReadTokenResponse(*this, response);
    if (!data || data->uid.empty() || data->token.empty()) {
        return false;
    }
    RunLogged([&data] { LoginEvents::UserIdReceived().Invoke(data->uid); });

    const std::int32_t now = TimeUtil::GetCurrentTimeStampSecond();
    VXMConfig::SetVXM_UID(data->uid);
    VXMConfig::SetVXM_UID_INT(data->uidInt);
    VXMConfig::SetVXM_AUTH_TOKEN(data->token);
    VXMConfig::SetFIREBASE_AUTH_TOKEN(data->firebaseToken);
    VXMConfig::SetUSER_CREATED_TIMESTAMP(std::to_string(data->createdAtTimestamp));
    VXMConfig::SetVXM_NEW_USER(data->newUser);
    VXMConfig::SetVXM_AUTH_TOKEN_TIME(now);
    // A Firebase token that did not come stays expired, so that the next start renews it.
    if (!data->firebaseToken.empty()) {
        VXMConfig::SetVXM_FIREBASE_TOKEN_TIME(now);
    }
    VXMConfig::SetVXM_UUID(IDHelper::GenUUID(data->uid));
    return true;
}

std::string RefreshTokenRequest::RequestURL() const {
    return ServerConst::GetFullUrl(ServerConst::API_AUTH_RENEW_TOKEN);
}

std::optional<HttpRequest> RefreshTokenRequest::CreateRequest() {
    return WithCredentials(CreatePost());
}

bool RefreshTokenRequest::RequestSuccessCallBack(const std::string& response) {
    const std::optional<TokenResponse> data = ReadTokenResponse(*this, response);
    if (!data || data->token.empty()) {
        return false;
    }
    VXMConfig::SetVXM_AUTH_TOKEN(data->token);
    VXMConfig::SetVXM_AUTH_TOKEN_TIME(TimeUtil::GetCurrentTimeStampSecond());
    Debug::Log("[SDK] --- RefreshTokenRequest Success: ");
    return true;
}

std::string RefreshFirebaseTokenRequest::RequestURL() const {
    return ServerConst::GetFullUrl(ServerConst::API_AUTH_RENEW_FIREBASE);
}

std::optional<HttpRequest> RefreshFirebaseTokenRequest::CreateRequest() {
    Debug::Log(MaskSecrets(
        Format("[SDK] --- RefreshFirebaseTokenRequest ::  AppID: {0}    UID: {1}    AccessToken: ",
               VXMConfig::VXM_X_APP_ID(), VXMConfig::VXM_UID())));
    return WithCredentials(CreatePost());
}

bool RefreshFirebaseTokenRequest::RequestSuccessCallBack(const std::string& response) {
    const std::optional<TokenResponse> data = ReadTokenResponse(*this, response);
    if (!data || data->firebaseToken.empty()) {
        return false;
    }
    VXMConfig::SetFIREBASE_AUTH_TOKEN(data->firebaseToken);
    VXMConfig::SetVXM_FIREBASE_TOKEN_TIME(TimeUtil::GetCurrentTimeStampSecond());
    LogExtension::Log(*this, "@@@ Send OK!");
    return true;
}

} // namespace Kivo
