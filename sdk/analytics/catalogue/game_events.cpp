#include <utility>

#include "platform/engine/data/format.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/catalogue/event_parts.h"
#include "sdk/analytics/hub/hub_state.h"
#include "sdk/analytics/kivo_analytics.h"
#include "sdk/foundation/helpers/kivo_sdk_utils.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "sdk/foundation/logging/log.h"
#include "sdk/foundation/settings/kivo_settings.h"

namespace Kivo {

using namespace EventParts;

void Analytics::SetCurrentScreen(std::string_view screenName, std::string_view className) {
    if (!AnalyticsHubState::Get()._isInitOnce) {
        return;
    }
    Log::I(TAG, Format("SetCurrentScreen -> screenName:{0}, className:{1}", screenName, className));
    if (IsKivoAnalyticsReady()) {
        KivoAnalytics::Instance().SetScreen(screenName);
    }
    TrackEvent("screen_view", {{"screen_name", screenName}, {"screen_class", className}});
}

void Analytics::LevelStart(int level) {
    TrackEvent("level_start", {{"level", level}, {"item_category", "main"}});
}

void Analytics::LogLevelStart(int level, std::string_view levelName, std::string_view levelType,
                              std::string_view itemId, std::string_view startType, bool isReplay,
                              const ValueMap& extra) {
    ValueMap data{{"level", level},
                  {"level_name", levelName},
                  {"item_category", levelType},
                  {"start_type", startType},
                  {"replay", isReplay ? "true" : "false"}};
    SetUnlessEmpty(data, "item_id", itemId);
    TrackWithExtra("level_start", std::move(data), extra);
}

void Analytics::LogLevelEnd(int level, std::string_view result, std::string_view levelName,
                            std::string_view levelType, std::string_view itemId, int duration,
                            std::optional<int> step, std::optional<int> score, const ValueMap& extra) {
    ValueMap data{{"level", level},
                  {"level_name", levelName},
                  {"item_category", levelType},
                  {"success", result == "success" ? "true" : "false"},
                  {"result", result},
                  {"duration", duration}};
    SetUnlessEmpty(data, "item_id", itemId);
    if (step) {
        data.Set("step", *step);
    }
    if (score) {
        data.Set("score", *score);
    }
    TrackWithExtra("level_end", std::move(data), extra);
}

void Analytics::TrackLevelEndSuccessEvent(const LevelEndSuccessEventData& eventData) {
    const KivoSettings* settings = KivoSettings::Instance();
    const int limit =
        settings ? settings->AnalyticsSetting.LevelEndSuccessNum() : AnalyticsSetting().LevelEndSuccessNum();
    if (eventData.level <= limit) {
        TrackEvent(eventData.eventName, eventData.eventData, eventData.eventSetting, eventData.priority);
    }
}

void Analytics::LevelFirstEnd(std::string_view levelType, std::string_view levelName, int level,
                              std::string_view result, int duration, const ValueMap& extra) {
    ValueMap data{{"item_category", levelType},
                  {"level_name", levelName},
                  {"level", level},
                  {"success", result == "success" ? 1 : 0},
                  {"result", result}};
    if (duration > 0) {
        data.Set("duration", duration);
    }
    TrackWithExtra("level_first_end", std::move(data), extra);
}

void Analytics::LevelUp(int level, std::string_view character, const ValueMap& extra) {
    TrackWithExtra("level_up", {{"level", level}, {"character", character}}, extra);
}

void Analytics::UnlockAchievement(std::string_view achievementID, const ValueMap& extra) {
    TrackWithExtra("unlock_achievement", {{"achievement_id", achievementID}}, extra);
}

void Analytics::HitPoints(std::string_view item_category, int hp_before, int hp, int hp_after,
                          const ValueMap& extra) {
    ValueMap data{
        {"item_category", item_category}, {"hp_before", hp_before}, {"hp", hp}, {"hp_after", hp_after}};
    TrackWithExtra("hit_points", std::move(data), extra);
}

void Analytics::IAPImp(std::string_view scene, const ValueMap& extra) {
    TrackWithExtra("iap_imp", {{"item_category", scene}}, extra);
}

void Analytics::IAPClose(std::string_view scene, const ValueMap& extra) {
    TrackWithExtra("iap_close", {{"item_category", scene}}, extra);
}

void Analytics::IAPClick(std::string_view scene, std::string_view productId, std::string_view basePlanId,
                         std::string_view offerId, const ValueMap& extra) {
    const bool isOffer = !basePlanId.empty() && !offerId.empty();
    const std::string product =
        isOffer ? Format("{0}:{1}:{2}", productId, basePlanId, offerId) : std::string(productId);
    TrackWithExtra("iap_clk", {{"item_category", scene}, {"item_name", product}, {"product_id", product}},
                   extra);
}

void Analytics::LogDevAudit(const EventData& data) {
    if (data.IsNull()) {
        return;
    }
    const ValueMap device{{"country", VXMConfig::VXM_COUNTRY_CODE()}, {"network", ReachabilityName()}};
    TrackEvent("dev_audit", KivoSDKUtils::MergeDictionary(data.Map(), device), AgentAndFirebase);
}

} // namespace Kivo
