#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

namespace Kivo {

/// What can be absent: a pointer, a handle, an optional, a callback.
template <class T>
concept Nullable = std::is_pointer_v<T> ||(std::is_class_v<T>&& std::is_constructible_v<bool, const T&>);

/// A text argument that may be absent: any kind of text, an optional one, or a null pointer.
struct NullableText {
    NullableText(const char* pointer) : orEmpty(pointer ? pointer : "") {}

    template <std::convertible_to<std::optional<std::string_view>> T>
    requires(!std::convertible_to<T, const char*>) NullableText(const T& text)
        : orEmpty(std::optional<std::string_view>(text).value_or("")) {}

    std::string_view orEmpty;
};

namespace Detail {

/// The address of an object, or of what a pointer or handle leads to; null for an absent one.
template <class T>
auto* AddressOf(T& object) {
    if constexpr (Nullable<std::remove_const_t<T>> && requires { *object; }) {
        return object ? std::addressof(*object) : nullptr;
    } else {
        return std::addressof(object);
    }
}

} // namespace Detail
} // namespace Kivo
