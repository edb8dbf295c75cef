#pragma once

#include <concepts>
#include <iterator>
#include <type_traits>
#include <utility>

/// Operations on arrays, lists, other sequences and dictionaries. Any thread. A walk returns its target for
/// chaining, and its action must not add or remove elements.
namespace Kivo::IEnumerableExtension {

template <class T>
concept Dictionary = requires {
    typename std::remove_cvref_t<T>::mapped_type;
};

/// The action takes an element, an index and an element, or a dictionary's key and value.
template <class Sequence, class Action>
Sequence ForEach(Sequence&& sequence, Action action) {
    [[maybe_unused]] int index = 0;
    for (auto&& element : sequence) {
        if constexpr (std::invocable<Action&, decltype(element)>) {
            action(element);
        } else if constexpr (Dictionary<Sequence>) {
            action(element.first, element.second);
        } else {
            action(index++, element);
        }
    }
    return std::forward<Sequence>(sequence);
}

/// The action takes an element, or an element and its index. Unlike ForEach's, it may remove that element.
template <class List, class Action>
List ForEachReverse(List&& list, Action action) {
    for (int index = static_cast<int>(std::size(list)) - 1; index >= 0; --index) {
        if constexpr (std::invocable<Action&, decltype(list[index])>) {
            action(list[index]);
        } else {
            action(list[index], index);
        }
    }
    return std::forward<List>(list);
}

/// A key that is already there keeps its value unless `isOverride`.
template <Dictionary Map, Dictionary Other>
void AddRange(Map& dictionary, const Other& other, bool isOverride = false) {
    for (const auto& [key, value] : other) {
        if (isOverride) {
            dictionary.insert_or_assign(key, value);
        } else {
            dictionary.try_emplace(key, value);
        }
    }
}

/// A key that occurs more than once gets its last value.
template <Dictionary Map, Dictionary... Others>
Map Merge(Map dictionary, const Others&... dictionaries) {
    (AddRange(dictionary, dictionaries, true), ...);
    return dictionary;
}

} // namespace Kivo::IEnumerableExtension
