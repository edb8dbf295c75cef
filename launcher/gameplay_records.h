#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// Records that are precompiled for the gameplay, which gives their fields their meaning.
/// External data is bound to them by these field names.
namespace Kivo {

/// The result of a level.
struct LevelItem {
    std::int32_t id = 0;
    std::int32_t stars = 0;
    std::int32_t bestTime = 0;
};

/// The state of a player's account.
struct UserCardRet {
    std::int32_t coins = 0;
    std::int32_t adLevel = 0;
    std::int32_t popId = 0;
    std::optional<std::string> popMsg;
    std::int32_t diamond = 0;
    std::int32_t refreshTime = 0;
    std::int32_t chests = 0;
    std::int32_t day = 0;
    bool dayAward = false;
    bool ad = false;
    std::int64_t adFreeTime = 0;
    std::optional<LevelItem> level;
    std::int32_t rewardsTime = 0;
};

} // namespace Kivo
