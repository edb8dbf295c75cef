#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/data/json.h"

namespace Kivo {

/// The envelope of the back end's answers.
template <class T>
struct ResponseData {
    std::optional<T> data;
};

template <class T>
void ReadJson(const Json& json, ResponseData<T>& response) {
    ReadMember(json, "data", response.data);
}

/// What the device login and both renewals answer.
struct TokenResponse {
    /// A summary for the log, without the values of the tokens.
    std::string ToString() const;

    std::string uid;
    /// The back end's access token.
    std::string token;
    bool newUser = false;
    std::int64_t uidInt = 0;
    /// The Firebase custom token.
    std::string firebaseToken;
    std::int64_t createdAtTimestamp = 0;
};

void ReadJson(const Json& json, TokenResponse& response);

} // namespace Kivo
