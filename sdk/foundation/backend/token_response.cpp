/*
 * Reads the back end's token answer from JSON and makes a summary of it for the log.
 */
#include "sdk/foundation/backend/token_response.h"

#include "platform/engine/data/format.h"
#include "sdk/foundation/identity/secrets.h"

namespace Kivo {

std::string TokenResponse::ToString() const {
    // Both tokens are written as empty text whether or not they were received. MaskSecrets then
    // covers a stored secret that happens to stand in another field, such as the uid.
    return MaskSecrets(Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}, {8}: {9}, {10}: {11}", "uid", uid,
                              "token", "", "newUser", newUser, "uidInt", uidInt, "firebaseToken", "",
                              "createdAtTimestamp", createdAtTimestamp));
}

void ReadJson(const Json& json, TokenResponse& response) {
    ReadMember(json, "uid", response.uid);
    ReadMember(json, "token", response.token);
    ReadMember(json, "newUser", response.newUser);
    ReadMember(json, "uidInt", response.uidInt);
    ReadMember(json, "firebaseToken", response.firebaseToken);
    ReadMember(json, "createdAtTimestamp", response.createdAtTimestamp);
}

} // namespace Kivo
