#pragma once

#include <optional>
#include <string>

#include "sdk/foundation/backend/request_base.h"

namespace Kivo {

/// The device login. Stores the user's ids and both tokens in VXMConfig.
class AuthUserRequest final : public RequestBase {
public:
    std::string RequestURL() const override;

private:
    std::optional<HttpRequest> CreateRequest() override;
    bool RequestSuccessCallBack(const std::string& response) override;
};

/// Renews the back end's access token.
class RefreshTokenRequest final : public RequestBase {
public:
    std::string RequestURL() const override;

private:
    std::optional<HttpRequest> CreateRequest() override;
    bool RequestSuccessCallBack(const std::string& response) override;
};

/// Renews the Firebase custom token.
class RefreshFirebaseTokenRequest final : public RequestBase {
public:
    std::string RequestURL() const override;

private:
    std::optional<HttpRequest> CreateRequest() override;
    bool RequestSuccessCallBack(const std::string& response) override;
};

} // namespace Kivo
