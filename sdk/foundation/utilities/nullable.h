#pragma once

#include <memory>
#include <type_traits>

namespace Kivo {

/// What can be absent: a pointer, a handle, an optional, a callback.
template <class T>
concept Nullable = std::is_pointer_v<T> ||(std::is_class_v<T>&& std::is_constructible_v<bool, const T&>);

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
