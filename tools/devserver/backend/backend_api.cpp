/*
 * Turns a request into a JSON answer: Handle checks the headers common to the endpoints, Route
 * picks one by its exact path, and that endpoint reads its own headers or body. Logging in finds
 * or registers an account by its secret; the other endpoints go through Authorize, which ties the
 * access token to the claimed uid. An endpoint refuses by throwing, and Handle alone turns that
 * into a status and an error body.
 */
#include "tools/devserver/backend/backend_api.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/data/json.h"
#include "platform/engine/data/text.h"

namespace Kivo {

namespace {

constexpr int BadRequest = 400;
constexpr int Unauthorized = 401;
constexpr int NotFound = 404;

// Carries the HTTP status along with the reason, so that code at any depth below Handle can end
// the request.
struct Refusal : std::runtime_error {
    Refusal(int code, const std::string& reason) : std::runtime_error(reason), status(code) {}
    int status;
};

BackendAnswer ErrorAnswer(int status, const std::exception& error) {
    return {status, DumpJson({{"error", error.what()}})};
}

std::string RequiredHeader(const BackendRequest& request, const std::string& name) {
    std::string value = request.Header(name);
    if (value.empty()) {
        throw Refusal(BadRequest, "The header " + name + " is missing");
    }
    return value;
}

// The value starts out empty, and LogIn takes an empty result for a missing secret. Malformed JSON
// throws JsonError, which Handle answers with 400.
std::string BodyText(const BackendRequest& request, std::string_view key) {
    std::string value;
    ReadMember(ParseJson(request.body), key, value);
    return value;
}

// The shared answer of login and both renewals. A token that the call did not renew is passed in
// as an empty string.
std::string TokenAnswer(const Account& account, bool newUser, const std::string& accessToken,
                        const std::string& firebaseToken) {
    const Json data = {{"uid", account.Uid()},
                       {"token", accessToken},
                       {"newUser", newUser},
                       {"uidInt", account.number},
                       {"firebaseToken", firebaseToken},
                       {"createdAtTimestamp", account.createdAt}};
    return DumpJson({{"data", data}});
}

// Made anew for an answer and not stored, unlike an access token, so nothing here can look it up
// later.
std::string NewFirebaseToken() {
    return Accounts::NewToken("firebase-");
}

} // namespace

std::string BackendRequest::Header(std::string_view name) const {
    // The keys are in lower case, so the name asked for must be too: "X-UID" finds "x-uid".
    const auto found = headers.find(Text::ToLower(name));
    return found == headers.end() ? "" : found->second;
}

// The common checks come before routing, so an unknown path without X-APP-ID gets 400, not 404.
// Exceptions other than the two caught here, such as a failure to get random bytes, go on to the
// caller.
BackendAnswer BackendApi::Handle(const BackendRequest& request) {
    try {
        // Compares the whole value: "application/json; charset=utf-8" is refused as well.
        if (request.Header("Content-Type") != "application/json") {
            throw Refusal(BadRequest, "The content type is not application/json");
        }
        RequiredHeader(request, "X-APP-ID");
        return {.body = Route(request)};
    } catch (const Refusal& refusal) {
        return ErrorAnswer(refusal.status, refusal);
    } catch (const JsonError& error) {
        return ErrorAnswer(BadRequest, error);
    }
}

std::string BackendApi::Route(const BackendRequest& request) {
    if (request.path == "auth/api/v1/tokens/provider/secret") {
        return LogIn(request);
    }
    if (request.path == "auth/api/v1/renewals/token") {
        return RenewAccessToken(request);
    }
    if (request.path == "auth/api/v1/renewals/firebase") {
        return RenewFirebaseToken(request);
    }
    if (request.path == "device/api/v1/devices") {
        return UploadDevice(request);
    }
    throw Refusal(NotFound, "There is no such endpoint");
}

std::string BackendApi::LogIn(const BackendRequest& request) {
    RequiredHeader(request, "X-DEVICE-INFO");
    const std::string secret = BodyText(request, "secret");
    if (secret.empty()) {
        throw Refusal(BadRequest, "The secret is missing");
    }
    // Looks before registering, because Register would give a known secret a new number. The same
    // result decides "newUser" in the answer.
    const std::optional<Account> known = _accounts.FindBySecret(secret);
    const Account account = known ? *known : _accounts.Register(secret);
    return TokenAnswer(account, !known, _accounts.IssueAccessToken(account), NewFirebaseToken());
}

std::string BackendApi::RenewAccessToken(const BackendRequest& request) {
    const Account account = Authorize(request, RequiredHeader(request, "X-UID"));
    return TokenAnswer(account, false, _accounts.IssueAccessToken(account), "");
}

std::string BackendApi::RenewFirebaseToken(const BackendRequest& request) {
    const Account account = Authorize(request, RequiredHeader(request, "X-UID"));
    return TokenAnswer(account, false, "", NewFirebaseToken());
}

std::string BackendApi::UploadDevice(const BackendRequest& request) {
    // Here the uid comes from the body, where the renewals take it from the X-UID header. The
    // returned account is not needed, only the check.
    Authorize(request, BodyText(request, "uid"));
    return "{}";
}

Account BackendApi::Authorize(const BackendRequest& request, std::string_view uid) const {
    const std::optional<Account> account = _accounts.FindByToken(request.Header("X-ACCESS-TOKEN"));
    // The token must belong to the claimed user: a token of account 2 sent with "dev-000003" gets
    // 401, just as an unknown one does.
    if (!account || account->Uid() != uid) {
        throw Refusal(Unauthorized, "The access token is missing, unknown or another user's");
    }
    return *account;
}

} // namespace Kivo
