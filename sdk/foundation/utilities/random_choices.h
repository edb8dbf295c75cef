#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "sdk/foundation/utilities/delegate_extension.h"
#include "sdk/foundation/utilities/enumerable_extension.h"
#include "sdk/foundation/utilities/list_util.h"

// These draw with the engine's generator. Any thread.

namespace Kivo::ProbilityHelper {

template <class First, class... Rest>
std::common_type_t<First, Rest...> RandomValueFrom(First first, Rest... rest) {
    std::array<std::common_type_t<First, Rest...>, 1 + sizeof...(Rest)> values{std::move(first),
                                                                               std::move(rest)...};
    return std::move(values[Detail::RandomIndex(values.size())]);
}

/// True in `percent` of 100 calls. Fractions of a percent count.
bool PercentProbability(double percent);

} // namespace Kivo::ProbilityHelper

namespace Kivo::QuorlActionExtension {

/// Throws std::out_of_range for an empty list.
template <class T>
T GetRandomItem(const std::vector<T>& list) {
    return ListUtil::Random(list);
}

/// An index, each as likely as its share of the weights. Logs an error and returns -1 when none has a share.
int GetRandomWithPower(const std::vector<std::int32_t>& weights);

/// A key, each as likely as its share of the weights. Throws std::out_of_range when none has a share.
template <IEnumerableExtension::Dictionary Map>
typename Map::key_type GetRandomWithPower(const Map& dictionary) {
    std::vector<typename Map::key_type> keys;
    std::vector<std::int32_t> weights;
    for (const auto& [key, weight] : dictionary) {
        keys.push_back(key);
        weights.push_back(weight);
    }
    return keys.at(static_cast<std::size_t>(GetRandomWithPower(weights)));
}

/// Serves the engine's Listener like any other callback.
using DelegateExtension::InvokeGracefully;

} // namespace Kivo::QuorlActionExtension
