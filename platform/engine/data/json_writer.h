#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/data/json.h"
#include "platform/engine/data/value.h"

/// Writing records as JSON without <nlohmann/json.hpp>. A record becomes writable with an overload beside it:
///
///     void WriteJson(Json& json, const Level& level) {
///         WriteMember(json, "stars", level.stars);
///     }
namespace Kivo {

/// The text of the JSON that `write` builds, as DumpJson gives it.
std::string BuildJson(const std::function<void(Json&)>& write, bool pretty = false);

void MakeArray(Json& json);
void MakeObject(Json& json);
/// These return the place of the new value, which lasts until the next one is added. A null `json` becomes
/// an array, or an object.
Json& AddElement(Json& json);
Json& AddMember(Json& json, std::string_view key);

void WriteJson(Json& json, const Value& value);
void WriteJson(Json& json, const ValueMap& map);

/// A template, so that nothing converts to a `Json` on its way here.
template <std::same_as<Json> T>
void WriteJson(T& json, const T& value) {
    json = value;
}

template <class T>
void WriteJson(Json& json, const std::optional<T>& value);
template <class T>
void WriteJson(Json& json, const std::vector<T>& values);
template <class T, class Compare>
void WriteJson(Json& json, const std::map<std::string, T, Compare>& values);

template <class T>
void WriteMember(Json& json, std::string_view key, const T& value) {
    WriteJson(AddMember(json, key), value);
}

template <class T>
void WriteJson(Json& json, const std::optional<T>& value) {
    if (value) {
        WriteJson(json, *value);
    }
}

template <class T>
void WriteJson(Json& json, const std::vector<T>& values) {
    MakeArray(json);
    for (const T& value : values) {
        WriteJson(AddElement(json), value);
    }
}

template <class T, class Compare>
void WriteJson(Json& json, const std::map<std::string, T, Compare>& values) {
    MakeObject(json);
    for (const auto& [key, value] : values) {
        WriteMember(json, key, value);
    }
}

} // namespace Kivo
