#include "platform/engine/data/value.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <utf8.h>

#include "platform/engine/data/text.h"

namespace Kivo {
namespace {

template <std::floating_point Number>
std::string FloatText(Number number) {
    if (std::isnan(number)) {
        return "NaN";
    }
    if (std::isinf(number)) {
        return number > 0 ? "Infinity" : "-Infinity";
    }
    return fmt::to_string(number);
}

bool IsPlainAscii(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char symbol) {
        return symbol >= ' ' && symbol < 0x80 && symbol != '"' && symbol != '\\';
    });
}

void AppendQuoted(std::string& json, std::string_view text) {
    if (IsPlainAscii(text)) {
        json += '"';
        json += text;
        json += '"';
        return;
    }
    if (!utf8::is_valid(text.begin(), text.end())) {
        AppendQuoted(json, Text::FromCodePoints(Text::ToCodePoints(text)));
        return;
    }
    json += '"';
    for (const char symbol : text) {
        switch (symbol) {
            case '"': json += "\\\""; break;
            case '\\': json += "\\\\"; break;
            case '\n': json += "\\n"; break;
            case '\r': json += "\\r"; break;
            case '\t': json += "\\t"; break;
            default:
                if (static_cast<unsigned char>(symbol) < ' ') {
                    fmt::format_to(std::back_inserter(json), "\\u{:04x}", static_cast<int>(symbol));
                } else {
                    json += symbol;
                }
        }
    }
    json += '"';
}

template <std::floating_point Number>
void AppendFloat(std::string& json, Number number) {
    const std::string text = FloatText(number);
    if (!std::isfinite(number)) {
        AppendQuoted(json, text);
        return;
    }
    json += text;
    if (text.find_first_of(".e") == std::string::npos) {
        json += ".0";
    }
}

struct TextOf {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(bool flag) const { return flag ? "True" : "False"; }
    std::string operator()(std::integral auto number) const { return std::to_string(number); }
    std::string operator()(std::floating_point auto number) const { return FloatText(number); }
    std::string operator()(const Decimal& number) const { return number.ToString(); }
    std::string operator()(const std::string& text) const { return text; }
};

struct JsonAppender {
    void operator()(std::monostate) const { json += "null"; }
    void operator()(bool flag) const { json += flag ? "true" : "false"; }
    void operator()(std::integral auto number) const {
        const fmt::format_int digits(number);
        json.append(digits.data(), digits.size());
    }
    void operator()(std::floating_point auto number) const { AppendFloat(json, number); }
    void operator()(const Decimal& number) const { json += number.ToString(); }
    void operator()(const std::string& text) const { AppendQuoted(json, text); }

    std::string& json;
};

} // namespace

double Decimal::ToDouble() const {
    return static_cast<double>(units) / std::pow(10.0, scale);
}

std::string Decimal::ToString() const {
    const std::uint64_t magnitude = units < 0 ? 0 - static_cast<std::uint64_t>(units) : units;
    std::string digits = fmt::format("{:0{}}", magnitude, scale + 1);
    if (scale > 0) {
        digits.insert(digits.size() - scale, ".");
    }
    return units < 0 ? "-" + digits : digits;
}

std::string Value::ToString() const {
    return std::visit(TextOf{}, _value);
}

void Value::AppendJson(std::string& json) const {
    std::visit(JsonAppender{json}, _value);
}

ValueMap::ValueMap(std::initializer_list<Entry> entries) {
    _entries.reserve(entries.size());
    for (const auto& [key, value] : entries) {
        Set(key, value);
    }
}

void ValueMap::Set(std::string_view key, Value value) {
    const auto entry = std::ranges::find(_entries, key, &Entry::first);
    if (entry == _entries.end()) {
        _entries.emplace_back(key, std::move(value));
    } else {
        entry->second = std::move(value);
    }
}

void ValueMap::Merge(const ValueMap& other) {
    for (const auto& [key, value] : other) {
        Set(key, value);
    }
}

const Value* ValueMap::Find(std::string_view key) const {
    const auto entry = std::ranges::find(_entries, key, &Entry::first);
    return entry == _entries.end() ? nullptr : &entry->second;
}

std::string ValueMap::ToJson() const {
    constexpr std::size_t typicalEntryLength = 24;
    std::string json;
    json.reserve(_entries.size() * typicalEntryLength);
    json += '{';
    for (const auto& [key, value] : _entries) {
        if (json.size() > 1) {
            json += ',';
        }
        AppendQuoted(json, key);
        json += ':';
        value.AppendJson(json);
    }
    json += '}';
    return json;
}

void ReadJson(const Json& json, Value& value) {
    if (json.is_null()) {
        value = {};
    } else if (json.is_boolean()) {
        value = json.get<bool>();
    } else if (!json.is_number()) {
        value = JsonText(json);
    } else if (const auto whole = Text::Parse<std::int64_t>(JsonText(json))) {
        value =
            std::in_range<std::int32_t>(*whole) ? Value(static_cast<std::int32_t>(*whole)) : Value(*whole);
    } else {
        value = json.get<double>();
    }
}

void ReadJson(const Json& json, ValueMap& map) {
    map = {};
    ForEachMember(json, [&map](const std::string& key, const Json& member) {
        Value value;
        ReadJson(member, value);
        map.Set(key, std::move(value));
    });
}

} // namespace Kivo
