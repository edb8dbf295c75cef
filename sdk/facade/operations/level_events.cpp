/*
 * Logs level, level-up, achievement and hp events, and can keep the player's progress counters up
 * to date. Start and end calls first check that the SDK has been started and log an error instead
 * if not. A level that ends in success also updates the counters and sends a second event when the
 * config asks for it. The continue, replay and fail variants fill in fixed arguments and use the
 * same start and end methods.
 */
#include <limits>

#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "sdk/analytics/analytics.h"
#include "sdk/facade/facade_log.h"
#include "sdk/facade/kivo_sdk.h"

namespace Kivo {

namespace {

/// Before Init: logs the refusal, which names the operation again, or else `advice`, and returns false.
bool CheckStarted(std::string_view operation, const Value& subject, std::string_view advice = "") {
    if (KivoSDK::IsInitialSuccess()) {
        return true;
    }
    Facade::LogE(Format(":: {0} {1} :: Please call <KivoSDK.Start()> first, before you call <{2}>.",
                        operation, subject, advice.empty() ? operation : advice));
    return false;
}

// Runs after a success: a play count of 4 becomes 5, and the event is logged with 5. The counter
// must be raised first, because the event reads it back through BPlay().
void RecordFinishedLevel(int levelId, std::string_view levelType, const ValueMap& extra) {
    // The type is matched without regard to case, so "Main" counts too. The level id is not
    // compared with the stored one, so replaying level 3 after level 10 passes on 3.
    if (Text::ToLower(levelType) == "main") {
        KivoSDK::SetBLevel(levelId);
    }
    // Stops at the largest 32-bit value, since adding 1 there would overflow a signed integer; the
    // event is still sent with that number.
    if (KivoSDK::BPlay() < std::numeric_limits<std::int32_t>::max()) {
        KivoSDK::SetBPlay(KivoSDK::BPlay() + 1);
    }
    KivoSDK::LogLevelEndSuccess(KivoSDK::BPlay(), extra);
}

} // namespace

void KivoSDK::LogLevelStart(int levelId, std::string_view startType, std::string_view levelType,
                            std::string_view levelName, std::string_view itemId, bool isReplay,
                            const ValueMap& extra) {
    if (CheckStarted("LogLevelStart", levelId)) {
        // Analytics takes these names in another order, with the start type after the item id.
        // They are all string views, so a mix-up would still compile.
        Analytics::LogLevelStart(levelId, levelName, levelType, itemId, startType, isReplay, extra);
    }
}

// Sends isReplay as true, as LogLevelReplay does; the start type tells the two apart.
void KivoSDK::LogLevelContinue(int levelId, std::string_view levelType, std::string_view levelName,
                               std::string_view itemId, const ValueMap& extra) {
    LogLevelStart(levelId, "continue", levelType, levelName, itemId, true, extra);
}

void KivoSDK::LogLevelReplay(int levelId, std::string_view levelType, std::string_view levelName,
                             std::string_view itemId, const ValueMap& extra) {
    LogLevelStart(levelId, "replay", levelType, levelName, itemId, true, extra);
}

void KivoSDK::LogLevelEnd(int levelId, std::string_view result, std::string_view levelType,
                          std::string_view levelName, std::string_view itemId, int duration,
                          std::optional<int> step, std::optional<int> score, const ValueMap& extra) {
    if (!CheckStarted("LogLevelEnd", levelId)) {
        return;
    }
    // The end event goes out before BLevel and BPlay change.
    Analytics::LogLevelEnd(levelId, result, levelName, levelType, itemId, duration, step, score, extra);
    // The result must be exactly "success"; "Success" would be logged but not recorded. The fail,
    // exit and timeout variants therefore leave the counters alone.
    if (InitConfig().AutoRecordFinishedLevels && result == "success") {
        RecordFinishedLevel(levelId, levelType, extra);
    }
}

void KivoSDK::LogLevelFail(int levelId, std::string_view levelType, std::string_view levelName,
                           std::string_view itemId, int duration, std::optional<int> step,
                           std::optional<int> score, const ValueMap& extra) {
    LogLevelEnd(levelId, "fail", levelType, levelName, itemId, duration, step, score, extra);
}

void KivoSDK::LogLevelFailExit(int levelId, std::string_view levelType, std::string_view levelName,
                               std::string_view itemId, int duration, std::optional<int> step,
                               std::optional<int> score, const ValueMap& extra) {
    LogLevelEnd(levelId, "exit", levelType, levelName, itemId, duration, step, score, extra);
}

void KivoSDK::LogLevelFailTimeout(int levelId, std::string_view levelType, std::string_view levelName,
                                  std::string_view itemId, int duration, std::optional<int> step,
                                  std::optional<int> score, const ValueMap& extra) {
    LogLevelEnd(levelId, "timeout", levelType, levelName, itemId, duration, step, score, extra);
}

void KivoSDK::LogLevelFirstEnd(std::string_view levelType, std::string_view levelName, int level,
                               std::string_view result, int duration, const ValueMap& extra) {
    Analytics::LevelFirstEnd(levelType, levelName, level, result, duration, extra);
}

void KivoSDK::LogLevelEndSuccess(int bPlay, const ValueMap& extra) {
    Analytics::TrackLevelEndSuccessEvent(LevelEndSuccessEventData(bPlay, extra));
}

void KivoSDK::LogLevelUp(int playerLevel, std::string_view characterName, const ValueMap& extra) {
    if (CheckStarted("LogLevelUp", playerLevel)) {
        Analytics::LevelUp(playerLevel, characterName, extra);
    }
}

void KivoSDK::LogAchievement(std::string_view achievementId, const ValueMap& extra) {
    if (CheckStarted("LogAchievement", achievementId)) {
        Analytics::UnlockAchievement(achievementId, extra);
    }
}

void KivoSDK::LogHpPoints(std::string_view scene, int hp, int hpBefore, int hpAfter, const ValueMap& extra) {
    if (CheckStarted("LogHpPoints", hp, "LogHpChanged")) {
        // Merging into a local map leaves the caller's extra unchanged.
        ValueMap data{{"item_category", scene}, {"hp", hp}, {"hp_before", hpBefore}, {"hp_after", hpAfter}};
        data.Merge(extra);
        LogEvent("hp_points", std::move(data));
    }
}

} // namespace Kivo
