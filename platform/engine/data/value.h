#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/data/json.h"

namespace Kivo {

/// An exact decimal number: `units` divided by 10 to the power `scale`, so {199, 2} is 1.99.
struct Decimal {
    std::int64_t units = 0;
    std::uint8_t scale = 0;

    double ToDouble() const;
    std::string ToString() const;
    bool operator==(const Decimal&) const = default;
};

/// A loosely typed value that remembers its type: an event parameter, a remote default, a plug-in argument.
class Value {
public:
    using Variant =
        std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, Decimal, std::string>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(float number) : _value(number) {}
    Value(double number) : _value(number) {}
    Value(Decimal number) : _value(number) {}
    Value(std::string text) : _value(std::move(text)) {}
    Value(std::string_view text) : _value(std::string(text)) {}
    Value(const char* text) : _value(text ? Variant(std::string(text)) : Variant()) {}

    /// A template, so that no pointer ever converts to a boolean.
    template <std::integral T>
    Value(T number) {
        if constexpr (std::same_as<T, bool>) {
            _value = number;
        } else if constexpr (sizeof(T) < 4 || std::same_as<T, std::int32_t>) {
            _value = static_cast<std::int32_t>(number);
        } else {
            _value = static_cast<std::int64_t>(number);
        }
    }

    /// Any other object is kept as its text.
    template <class T>
    requires(!std::same_as<T, Value> && requires(const T& object) { object.ToString(); })
        Value(const T& object)
        : _value(std::string(object.ToString())) {}

    bool IsNull() const { return _value.index() == 0; }
    /// Null unless the value is exactly a `T`.
    template <class T>
    const T* GetIf() const {
        return std::get_if<T>(&_value);
    }
    const Variant& AsVariant() const { return _value; }

    /// Empty for null; booleans are "True" and "False".
    std::string ToString() const;
    /// Appends the value as JSON. Invalid UTF-8 becomes U+FFFD; NaN and infinities become strings.
    void AppendJson(std::string& json) const;

    bool operator==(const Value&) const = default;

private:
    Variant _value;
};

/// Named values in the order of insertion: `{{"level", 3}, {"mode", "hard"}}`. Made for a few dozen entries.
class ValueMap {
public:
    using Entry = std::pair<std::string, Value>;
    using value_type = Entry;
    using const_iterator = std::vector<Entry>::const_iterator;

    ValueMap() = default;
    ValueMap(std::initializer_list<Entry> entries);

    /// A key that exists keeps its place.
    void Set(std::string_view key, Value value);
    /// Sets every entry of `other`.
    void Merge(const ValueMap& other);
    const Value* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    /// A compact JSON object.
    std::string ToJson() const;

    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    bool operator==(const ValueMap&) const = default;

private:
    std::vector<Entry> _entries;
};

/// A whole number reads as 32 bits when it fits; an array or object reads as its JSON text.
void ReadJson(const Json& json, Value& value);
void ReadJson(const Json& json, ValueMap& map);

} // namespace Kivo
