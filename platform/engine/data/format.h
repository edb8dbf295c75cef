#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <fmt/core.h>

namespace Kivo {

/// What a value shows as in a format: booleans as "True" and "False", an object through its `ToString()`,
/// an enumeration through a free `ToString(value)`, anything else as {fmt} writes it.
template <class T>
decltype(auto) FormatArgument(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return std::string_view(value ? "True" : "False");
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else if constexpr (std::is_enum_v<T>) {
        return ToString(value);
    } else {
        return value;
    }
}

template <class... Args>
using FormatString = fmt::format_string<decltype(FormatArgument(std::declval<const Args&>()))...>;

/// Formats with {fmt}'s syntax ("{0} of {1:.1f}"), whatever the process locale. The format is checked at
/// compile time; one passed as `fmt::runtime(text)` throws std::runtime_error when it is invalid.
template <class... Args>
std::string Format(FormatString<Args...> format, const Args&... args) {
    return fmt::format(format, FormatArgument(args)...);
}

} // namespace Kivo
