#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/core/log.h"
#include "sdk/foundation/utilities/nullable.h"
#include "sdk/foundation/utilities/random_index.h"

/// Operations on lists of any element type. Any thread. "The default" is a value-initialised element, and new
/// lists keep the order of their source. What needs an element throws std::out_of_range for an empty list.
namespace Kivo::ListUtil {

/// An element argument, which converts to the list's element type instead of competing with it.
template <class T>
using Element = std::type_identity_t<T>;

// Questions

template <class T>
bool IsNullOrEmpty(const std::vector<T>& list) {
    return list.empty();
}

template <class T>
bool IsNullOrEmpty(const std::optional<std::vector<T>>& list) {
    return !list || list->empty();
}

template <class T>
bool IsContainElement(const std::vector<T>& list, const Element<T>& element) {
    return std::find(list.begin(), list.end(), element) != list.end();
}

template <class T, std::predicate<const T&> Pred>
bool IsAllElementsSatisfied(const std::vector<T>& list, Pred pred) {
    return std::ranges::all_of(list, pred);
}

template <class T, std::predicate<const T&> Pred>
bool IsAnyElementSatisfied(const std::vector<T>& list, Pred pred) {
    return std::ranges::any_of(list, pred);
}

/// True for an empty list.
template <class T>
bool IsAllElementsSame(const std::vector<T>& list) {
    return IsAllElementsSatisfied(list, [&list](const T& item) { return item == list.front(); });
}

template <class T>
bool IsContainAllElements(const std::vector<T>& superList, const std::vector<T>& subList) {
    return IsAllElementsSatisfied(subList, [&](const T& item) { return IsContainElement(superList, item); });
}

template <class T>
bool IsEqualLists(const std::vector<T>& l1, const std::vector<T>& l2) {
    return l1 == l2;
}

template <class T, std::predicate<const T&> Pred>
int CountElements(const std::vector<T>& list, Pred pred) {
    return static_cast<int>(std::ranges::count_if(list, pred));
}

template <class T, std::predicate<const T&> Pred>
int GetElementCount(const std::vector<T>& list, Pred pred) {
    return CountElements(list, std::move(pred));
}

template <class T>
int GetElementCount(const std::vector<T>& list, const Element<T>& element) {
    return static_cast<int>(std::count(list.begin(), list.end(), element));
}

// Finding

/// The default when the index is outside the list.
template <class T>
T GetElement(const std::vector<T>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[index] : T{};
}

template <class T>
T FirstOneOrDef(const std::vector<T>& list) {
    return list.empty() ? T{} : list.front();
}

template <class T>
T LastOneOrDef(const std::vector<T>& list) {
    return list.empty() ? T{} : list.back();
}

/// The index of the first match, or -1.
template <class T, std::predicate<const T&> Pred>
int Find(const std::vector<T>& list, Pred pred) {
    const auto found = std::ranges::find_if(list, pred);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

template <class T, std::predicate<const T&> Pred>
T FindFirstOrDefault(const std::vector<T>& list, Pred pred) {
    return GetElement(list, Find(list, std::move(pred)));
}

template <class T, std::predicate<const T&> Pred>
T FindLastOrDefault(const std::vector<T>& list, Pred pred) {
    const auto found = std::ranges::find_if(list.rbegin(), list.rend(), pred);
    return found == list.rend() ? T{} : *found;
}

template <class T, std::predicate<const T&> Pred>
std::vector<int> FindAllIndexes(const std::vector<T>& list, Pred pred) {
    std::vector<int> indexes;
    for (int index = 0; index < std::ssize(list); ++index) {
        if (std::invoke(pred, list[index])) {
            indexes.push_back(index);
        }
    }
    return indexes;
}

template <class T>
std::vector<int> FindAllIndexes(const std::vector<T>& list, const Element<T>& element) {
    return FindAllIndexes(list, [&element](const T& item) { return item == element; });
}

/// A three-way comparison: its result, a number or an ordering, is below 0 when the first ranks lower.
template <class Comparison, class T>
concept ThreeWayComparison = !std::same_as<std::invoke_result_t<Comparison&, const T&, const T&>, bool>;

/// The first of the highest.
template <class T, ThreeWayComparison<T> Comparison>
T FindMaxItem(const std::vector<T>& list, Comparison comparison) {
    const auto lower = [&comparison](const T& left, const T& right) { return comparison(left, right) < 0; };
    return list.at(std::max_element(list.begin(), list.end(), lower) - list.begin());
}

/// The first of the lowest.
template <class T, ThreeWayComparison<T> Comparison>
T FindMinItem(const std::vector<T>& list, Comparison comparison) {
    return FindMaxItem(list,
                       [&comparison](const T& left, const T& right) { return comparison(right, left); });
}

// Walking, and new lists

template <class T, std::invocable<const T&> Action>
void ForEach(const std::vector<T>& list, Action action) {
    std::ranges::for_each(list, std::ref(action));
}

/// The list of the results; with a function that has none, the same as ForEach.
template <class T, std::invocable<const T&> Func>
auto MapList(const std::vector<T>& list, Func func) {
    using Result = std::remove_cvref_t<std::invoke_result_t<Func&, const T&>>;
    if constexpr (std::is_void_v<Result>) {
        ForEach(list, std::move(func));
    } else {
        std::vector<Result> results;
        results.reserve(list.size());
        ForEach(list, [&](const T& item) { results.push_back(std::invoke(func, item)); });
        return results;
    }
}

template <class T, std::predicate<const T&> Pred>
std::vector<T> FilterList(const std::vector<T>& list, Pred pred) {
    std::vector<T> matches;
    std::ranges::copy_if(list, std::back_inserter(matches), pred);
    return matches;
}

template <class T, class Accumulator, class Func>
Accumulator FoldList(const std::vector<T>& list, Accumulator acc, Func func) {
    return std::accumulate(list.begin(), list.end(), std::move(acc), func);
}

/// Starts with the first element.
template <class T, class Func>
T FoldList(const std::vector<T>& list, Func func) {
    T first = list.at(0);
    return std::accumulate(list.begin() + 1, list.end(), std::move(first), func);
}

template <class T>
std::vector<T> IntersectList(const std::vector<T>& l1, const std::vector<T>& l2) {
    return FilterList(l1, [&l2](const T& item) { return IsContainElement(l2, item); });
}

template <class T>
std::vector<T> SubtractList(const std::vector<T>& l1, const std::vector<T>& l2) {
    return FilterList(l1, [&l2](const T& item) { return !IsContainElement(l2, item); });
}

/// `end - start` copies of the value.
inline std::vector<int> CreateIntList(int value, int start, int end) {
    return std::vector<int>(start < end ? static_cast<std::size_t>(std::int64_t{end} - start) : 0, value);
}

/// From `start` up to but excluding `end`.
inline std::vector<int> CreateIntList(int start, int end) {
    std::vector<int> list = CreateIntList(0, start, end);
    std::iota(list.begin(), list.end(), start);
    return list;
}

// Changing in place

/// Keeps only the elements that `subList` contains.
template <class T>
void RemoveDifferenceSet(std::vector<T>& superList, const std::vector<T>& subList) {
    std::erase_if(superList, [&subList](const T& item) { return !IsContainElement(subList, item); });
}

template <Nullable T>
void RemoveAllNull(std::vector<T>& list) {
    std::erase_if(list, [](const T& item) { return !item; });
}

template <class T>
void FillElements(std::vector<T>& list, const Element<T>& element) {
    std::fill(list.begin(), list.end(), element);
}

/// The two may be the same list.
template <class T>
void AddElementsToList(std::vector<T>& listDst, std::vector<T> listSrc) {
    std::move(listSrc.begin(), listSrc.end(), std::back_inserter(listDst));
}

// Drawing

/// Draws with the engine's generator.
template <class T>
T Random(const std::vector<T>& list) {
    return list[Detail::RandomIndex(list.size())];
}

/// Draws with a generator of its own, so one seed always gives the same index. An empty list is an error line
/// and gives the default.
template <class T>
T RandomOne(const std::vector<T>& list, std::optional<std::int32_t> seed = {}) {
    if (list.empty()) {
        Debug::LogError("list is null or empty");
        return T{};
    }
    return list[Detail::IndependentRandomIndex(list.size(), seed)];
}

/// When it draws `avoid` it takes the next element instead, whatever that is. An empty list gives `fallback`.
template <class T>
T RandomOneAvoid(const std::vector<T>& list, const Element<T>& avoid, const Element<T>& fallback) {
    if (list.empty()) {
        return fallback;
    }
    const std::size_t index = Detail::IndependentRandomIndex(list.size());
    return list[list[index] == avoid ? (index + 1) % list.size() : index];
}

} // namespace Kivo::ListUtil
