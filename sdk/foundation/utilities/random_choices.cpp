/*
 * Turns uniform draws from the engine's generator into chances and weighted picks.
 */
#include "sdk/foundation/utilities/random_choices.h"

#include <numeric>

#include "platform/engine/core/random.h"
#include "sdk/foundation/logging/log.h"

namespace Kivo {

bool ProbilityHelper::PercentProbability(double percent) {
    constexpr int StepsPerPercent = 1'000'000;
    // 12.5 percent is true for draws below 12,500,000 of 100,000,000.
    return Random::Range(0, 100 * StepsPerPercent) < percent * StepsPerPercent;
}

int QuorlActionExtension::GetRandomWithPower(const std::vector<std::int32_t>& weights) {
    // Summed in 64 bits, as large weights together can exceed 32.
    const std::int64_t sum = std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
    const auto drawn = Random::Range<std::int64_t>(0, sum);
    std::int64_t start = 0;
    for (int index = 0; index < std::ssize(weights); ++index) {
        // Weights 2, 0, 3 own the draws 0 to 1, none, and 2 to 4.
        if (start <= drawn && drawn < start + weights[index]) {
            return index;
        }
        start += weights[index];
    }
    Log::E("权值范围计算错误！");
    return -1;
}

} // namespace Kivo
