/*
 * Builds a JSON tree through small helpers that need no complete Json type in the caller, then
 * dumps it as text. The writers for Value and ValueMap fill a place that AddElement or AddMember
 * has returned.
 */
#include "platform/engine/data/json_writer.h"

#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

namespace Kivo {

std::string BuildJson(const std::function<void(Json&)>& write, bool pretty) {
    // Starts as null, so a `write` that adds nothing yields the text "null".
    Json json;
    write(json);
    return DumpJson(json, pretty);
}

void MakeArray(Json& json) {
    json = Json::array();
}

void MakeObject(Json& json) {
    json = Json::object();
}

Json& AddElement(Json& json) {
    return json.emplace_back();
}

Json& AddMember(Json& json, std::string_view key) {
    // A key that already exists gives its present place, so writing it again replaces the value.
    return json[std::string(key)];
}

void WriteJson(Json& json, const Value& value) {
    std::visit(
        [&]<class T>(const T& plain) {
            if constexpr (std::is_same_v<T, std::monostate>) {
                json = nullptr;
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Decimal>) {
                // Through its text: widened to a double, 0.1f would be written as 0.10000000149011612.
                std::string text;
                value.AppendJson(text);
                json = ParseJson(text);
            } else {
                json = plain;
            }
        },
        value.AsVariant());
}

void WriteJson(Json& json, const ValueMap& map) {
    // Comes before the loop so that an empty map is written as {} and not as null.
    MakeObject(json);
    for (const auto& [key, value] : map) {
        WriteMember(json, key, value);
    }
}

} // namespace Kivo
