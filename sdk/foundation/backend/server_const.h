#pragma once

#include <string>
#include <string_view>

namespace Kivo {

/// Where the publisher's back end is, and the words it expects. Main thread.
class ServerConst {
public:
    static constexpr const char* HEADER_PARAM_APPID = "X-APP-ID";
    static constexpr const char* HEADER_PARAM_DEVICE_INFO = "X-DEVICE-INFO";
    static constexpr const char* HEADER_PARAM_UID = "X-UID";
    static constexpr const char* HEADER_PARAM_ACCESS_TOKEN = "X-ACCESS-TOKEN";
    static constexpr const char* HEADER_PARAM_CONTENT_TYPE = "Content-Type";
    static constexpr const char* HEADER_CONTENT_TYPE_VALUE = "application/json";

    static constexpr const char* API_AUTH_SECRET = "auth/api/v1/tokens/provider/secret";
    static constexpr const char* API_AUTH_RENEW_TOKEN = "auth/api/v1/renewals/token";
    static constexpr const char* API_AUTH_RENEW_FIREBASE = "auth/api/v1/renewals/firebase";
    static constexpr const char* API_DEVICE_UPLOAD = "device/api/v1/devices";

    /// "HOST" or "HOST:PORT"; "api.kivo.invalid" until the app sets it.
    static std::string API_HOST();
    static void SetApiHost(std::string host);

    /// The HTTPS address of a path, with or without its leading "/".
    static std::string GetFullUrl(std::string_view path);
};

} // namespace Kivo
