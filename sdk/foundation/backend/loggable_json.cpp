#include "sdk/foundation/backend/loggable_json.h"

#include <nlohmann/json.hpp>

#include "platform/engine/data/format.h"
#include "platform/engine/data/json.h"
#include "platform/engine/data/text.h"
#include "sdk/foundation/identity/secrets.h"

namespace Kivo {

namespace {

bool NamesSecret(std::string_view key) {
    const std::string name = Text::ToLower(key);
    return name.ends_with("token") || name.ends_with("secret");
}

void LeaveOutSecrets(Json& json) {
    if (json.is_string()) {
        json = MaskSecrets(JsonText(json));
    } else if (json.is_structured()) {
        for (auto item = json.begin(); item != json.end(); ++item) {
            if (json.is_object() && NamesSecret(item.key())) {
                *item = "";
            } else {
                LeaveOutSecrets(*item);
            }
        }
    }
}

} // namespace

std::string LoggableJson(std::string_view body) {
    try {
        Json json = ParseJson(body);
        LeaveOutSecrets(json);
        return DumpJson(json);
    } catch (const JsonError&) {
        return Format("({0} bytes that are not JSON)", body.size());
    }
}

} // namespace Kivo
