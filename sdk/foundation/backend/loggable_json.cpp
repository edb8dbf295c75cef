/*
 * Turns a JSON body into loggable text in three passes: TakeSecrets blanks the members with
 * telling names and collects their strings, each collected string is masked wherever it recurs in
 * the dumped text, and MaskSecrets does the same for stored secrets.
 */
#include "sdk/foundation/backend/loggable_json.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/engine/data/format.h"
#include "platform/engine/data/json.h"
#include "platform/engine/data/text.h"
#include "sdk/foundation/identity/secrets.h"

namespace Kivo {

namespace {

// Looks only at the end of the name, in any case: "firebaseToken" matches, "tokenType" does not.
bool NamesSecret(std::string_view key) {
    const std::string name = Text::ToLower(key);
    return name.ends_with("token") || name.ends_with("secret");
}

/// Empties every member that names a secret, and collects the texts they held.
void TakeSecrets(Json& json, std::set<std::string>& secrets) {
    if (!json.is_structured()) {
        return;
    }
    for (auto item = json.begin(); item != json.end(); ++item) {
        // The test for an object must come first, since key() throws for the elements of an array.
        if (json.is_object() && NamesSecret(item.key())) {
            if (item->is_string()) {
                secrets.insert(JsonText(*item));
            }
            *item = "";
        } else {
            TakeSecrets(*item, secrets);
        }
    }
}

} // namespace

std::string LoggableJson(std::string_view body) {
    try {
        Json json = ParseJson(body);
        std::set<std::string> secrets;
        TakeSecrets(json, secrets);
        std::string text = DumpJson(json);
        for (const std::string& secret : secrets) {
            text = Text::ReplaceAll(text, secret, SecretMask);
        }
        return MaskSecrets(std::move(text));
    } catch (const JsonError&) {
        return Format("({0} bytes that are not JSON)", body.size());
    }
}

} // namespace Kivo
