#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

/// Safe reading of JSON that comes from outside. This header is enough to read records; building JSON and
/// holding a `Json` by value needs <nlohmann/json.hpp>, which is slow to compile.
///
/// A record becomes readable with an overload beside it:
///
///     void ReadJson(const Json& json, Level& level) {
///         ReadMember(json, "stars", level.stars);
///     }
namespace Kivo {

using Json = nlohmann::ordered_json;

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws JsonError for malformed text and for nesting deeper than 64 levels. The error never quotes the
/// text, which may hold secrets.
Json ParseJson(std::string_view text);
/// As ParseJson, for callers that only read.
void ParseJson(std::string_view text, const std::function<void(const Json&)>& read);

/// Never throws for the content: invalid UTF-8 becomes U+FFFD, and NaN and infinities become null.
std::string DumpJson(const Json& json, bool pretty = false);

/// Null when the member is missing or null. Throws JsonError when `json` is not an object.
const Json* FindMember(const Json& json, std::string_view key);

/// While it lives, notes the members that FindMember looks up on this thread, so that the keys of a
/// hand-written file that no reader knows, misspelled ones mostly, can be named. The innermost one notes.
class MemberLookups {
public:
    MemberLookups();
    ~MemberLookups();
    MemberLookups(const MemberLookups&) = delete;
    MemberLookups& operator=(const MemberLookups&) = delete;

    /// The paths, such as "VXMSetting.appId" or "list[2].name", of the members that were not looked up in
    /// the objects of `json` where others were. `json` is the very value that was read, not a copy.
    std::vector<std::string> Unknown(const Json& json) const;

private:
    friend const Json* FindMember(const Json& json, std::string_view key);

    MemberLookups* _outer;
    std::map<const Json*, std::set<std::string, std::less<>>> _keys;
};

/// These throw JsonError when `json` is not an array, or not an object.
void ForEachElement(const Json& json, const std::function<void(const Json&)>& visit);
void ForEachMember(const Json& json, const std::function<void(const std::string&, const Json&)>& visit);

/// A string's own text, nothing for null, and the compact JSON of anything else.
std::string JsonText(const Json& json);

/// These throw JsonError for another type or a number out of range. A number or boolean may be quoted, and
/// any scalar reads as text.
void ReadJson(const Json& json, bool& value);
void ReadJson(const Json& json, std::int32_t& value);
void ReadJson(const Json& json, std::int64_t& value);
void ReadJson(const Json& json, float& value);
void ReadJson(const Json& json, double& value);
void ReadJson(const Json& json, std::string& value);

template <class T>
void ReadJson(const Json& json, std::optional<T>& value);
template <class T>
void ReadJson(const Json& json, std::vector<T>& values);
template <class T, class Compare>
void ReadJson(const Json& json, std::map<std::string, T, Compare>& values);

/// Leaves `value` as it is when the member is missing or null.
template <class T>
void ReadMember(const Json& json, std::string_view key, T& value) {
    if (const Json* member = FindMember(json, key)) {
        try {
            ReadJson(*member, value);
        } catch (const JsonError& error) {
            throw JsonError(std::string(key) + ": " + error.what());
        }
    }
}

/// Parses the text into a new `T`. Throws JsonError.
template <class T>
T FromJson(std::string_view text) {
    T value{};
    ParseJson(text, [&value](const Json& json) { ReadJson(json, value); });
    return value;
}

template <class T>
void ReadJson(const Json& json, std::optional<T>& value) {
    T read{};
    ReadJson(json, read);
    value = std::move(read);
}

template <class T>
void ReadJson(const Json& json, std::vector<T>& values) {
    values.clear();
    ForEachElement(json, [&values](const Json& element) { ReadJson(element, values.emplace_back()); });
}

template <class T, class Compare>
void ReadJson(const Json& json, std::map<std::string, T, Compare>& values) {
    values.clear();
    ForEachMember(json, [&values](const std::string& key, const Json& item) { ReadJson(item, values[key]); });
}

} // namespace Kivo
