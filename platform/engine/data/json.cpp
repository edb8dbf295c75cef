/*
 * Turns JSON text into a tree of values and reads typed values out of it, with JsonError for
 * whatever does not fit. Text passes a depth check before the parser sees it; readers then reach
 * members through FindMember and turn scalars into text before parsing them. A thread-local
 * pointer links FindMember to the innermost MemberLookups, which files the asked keys under each
 * object's address, so that Unknown can later walk the same tree and compare.
 */
#include "platform/engine/data/json.h"

#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"

namespace Kivo {
namespace {

// The 64th nested bracket still passes; the 65th throws.
constexpr int MaxDepth = 64;

thread_local MemberLookups* currentLookups = nullptr;

// The parser itself is iterative, but copying and writing a value recurse.
void CheckDepth(std::string_view text) {
    // May drop below zero for text such as "]]", which does no harm: the parser stops at the first
    // stray bracket.
    int depth = 0;
    bool inString = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char symbol = text[index];
        if (symbol == '"') {
            inString = !inString;
        } else if (inString) {
            // Steps over the escaped character, so the quote in "a\"[" does not end the string and
            // its bracket is not counted.
            index += symbol == '\\' ? 1 : 0;
        } else if ((symbol == '[' || symbol == '{') && ++depth > MaxDepth) {
            throw JsonError("JSON is nested too deeply");
        } else if (symbol == ']' || symbol == '}') {
            --depth;
        }
    }
}

[[noreturn]] void ThrowMismatch(std::string_view expected, const Json& json) {
    throw JsonError(Format("expected {}, found {}", expected, json.type_name()));
}

// Plain and quoted numbers both go through their text, so they share one parser and one range
// check.
template <class Number>
Number ReadNumber(const Json& json, std::string_view expected) {
    if (json.is_number() || json.is_string()) {
        std::string text = JsonText(json);
        if (json.is_number_float() && text.ends_with(".0")) {
            // A whole float is dumped as "3.0"; cut to "3", it can also be read as an integer,
            // while 3.5 keeps its fraction. A quoted "3.0" is left as it is.
            text.resize(text.size() - 2);
        }
        if (const auto number = Text::Parse<Number>(text); number && std::isfinite(*number)) {
            return *number;
        }
    }
    ThrowMismatch(expected, json);
}

// Walks depth first and extends the path on the way: key "list", index 2 and key "name" give
// "list[2].name".
void CollectUnknown(const Json& json, const std::string& path,
                    const std::map<const Json*, std::set<std::string, std::less<>>>& lookups,
                    std::vector<std::string>& unknown) {
    if (json.is_array()) {
        for (std::size_t index = 0; index < json.size(); ++index) {
            CollectUnknown(json[index], Format("{}[{}]", path, index), lookups, unknown);
        }
        return;
    }
    if (!json.is_object()) {
        return;
    }
    // An object without lookups was read as a map, or not at all, so only its values can hold records.
    const auto known = lookups.find(&json);
    for (const auto& [key, member] : json.get_ref<const Json::object_t&>()) {
        std::string memberPath = path.empty() ? key : path + "." + key;
        if (known != lookups.end() && !known->second.contains(key)) {
            // The walk does not enter an unknown member, so a misspelled object yields one path
            // and not one for each key inside it.
            unknown.push_back(std::move(memberPath));
        } else {
            CollectUnknown(member, memberPath, lookups, unknown);
        }
    }
}

} // namespace

Json ParseJson(std::string_view text) {
    CheckDepth(text);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // Gives the position alone, because the library's own message can quote the input. This
        // handler must precede the next one, which catches the base class.
        throw JsonError(Format("Invalid JSON at byte {}", error.byte));
    } catch (const Json::exception&) {
        throw JsonError("Invalid JSON: a number is out of range");
    }
}

void ParseJson(std::string_view text, const std::function<void(const Json&)>& read) {
    // The parsed value is a temporary that dies when `read` returns, so `read` must not keep
    // pointers into it.
    read(ParseJson(text));
}

std::string DumpJson(const Json& json, bool pretty) {
    return json.dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

const Json* FindMember(const Json& json, std::string_view key) {
    if (!json.is_object()) {
        ThrowMismatch("an object", json);
    }
    if (currentLookups) {
        // Noted before the search, so an optional key that the object lacks still counts as known.
        currentLookups->_keys[&json].emplace(key);
    }
    const auto member = json.find(key);
    return member == json.end() || member->is_null() ? nullptr : &*member;
}

// Scopes nest as a stack: each remembers the one it displaced and its destructor puts that back.
// They must therefore end in reverse order, on the thread that made them.
MemberLookups::MemberLookups() : _outer(std::exchange(currentLookups, this)) {}

MemberLookups::~MemberLookups() {
    currentLookups = _outer;
}

std::vector<std::string> MemberLookups::Unknown(const Json& json) const {
    std::vector<std::string> unknown;
    CollectUnknown(json, "", _keys, unknown);
    return unknown;
}

void ForEachElement(const Json& json, const std::function<void(const Json&)>& visit) {
    if (!json.is_array()) {
        ThrowMismatch("an array", json);
    }
    for (const Json& element : json) {
        visit(element);
    }
}

void ForEachMember(const Json& json, const std::function<void(const std::string&, const Json&)>& visit) {
    if (!json.is_object()) {
        ThrowMismatch("an object", json);
    }
    for (const auto& [key, member] : json.get_ref<const Json::object_t&>()) {
        visit(key, member);
    }
}

std::string JsonText(const Json& json) {
    if (json.is_string()) {
        return json.get<std::string>();
    }
    // Null needs its own case, since dumping it would give the word "null".
    return json.is_null() ? "" : DumpJson(json);
}

void ReadJson(const Json& json, bool& value) {
    // Arrays, objects and null all end up as empty text and are refused. Lower-casing lets a
    // quoted "True" pass; 1.0 is dumped as "1.0" and does not.
    const std::string text = json.is_primitive() ? Text::ToLower(JsonText(json)) : "";
    if (text != "true" && text != "false" && text != "1" && text != "0") {
        ThrowMismatch("a boolean", json);
    }
    value = text == "true" || text == "1";
}

void ReadJson(const Json& json, std::int32_t& value) {
    // Assigned only once ReadNumber has returned, so `value` is unchanged after a throw.
    value = ReadNumber<std::int32_t>(json, "a 32-bit integer");
}

void ReadJson(const Json& json, std::int64_t& value) {
    value = ReadNumber<std::int64_t>(json, "a 64-bit integer");
}

void ReadJson(const Json& json, float& value) {
    value = ReadNumber<float>(json, "a number");
}

void ReadJson(const Json& json, double& value) {
    value = ReadNumber<double>(json, "a number");
}

void ReadJson(const Json& json, std::string& value) {
    // Null counts as primitive, so a null element of a list of texts reads as an empty text. A
    // null member does not get here through ReadMember, as FindMember reports it missing.
    if (!json.is_primitive()) {
        ThrowMismatch("a text", json);
    }
    value = JsonText(json);
}

} // namespace Kivo
