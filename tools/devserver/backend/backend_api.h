#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "tools/devserver/backend/accounts.h"

namespace Kivo {

struct BackendRequest {
    /// Without the leading "/".
    std::string path;
    /// By their names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;

    /// Empty when there is no such header.
    std::string Header(std::string_view name) const;
};

struct BackendAnswer {
    int status = 200;
    std::string body;
};

/// The four endpoints of the development back end, apart from their transport. One call at a time.
class BackendApi {
public:
    explicit BackendApi(std::filesystem::path accountsFile) : _accounts(std::move(accountsFile)) {}

    /// Answers a POST. A missing header or a malformed body gets 400, and an access token that is unknown or
    /// another user's 401, each with `{"error": REASON}`.
    BackendAnswer Handle(const BackendRequest& request);

private:
    std::string Route(const BackendRequest& request);
    std::string LogIn(const BackendRequest& request);
    std::string RenewAccessToken(const BackendRequest& request);
    std::string RenewFirebaseToken(const BackendRequest& request);
    std::string UploadDevice(const BackendRequest& request);
    Account Authorize(const BackendRequest& request, std::string_view uid) const;

    Accounts _accounts;
};

} // namespace Kivo
