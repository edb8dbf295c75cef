#include <utility>

#include "sdk/analytics/analytics.h"
#include "sdk/analytics/catalogue/event_parts.h"
#include "sdk/foundation/facebook/fb_service.h"

namespace Kivo {

using namespace EventParts;

namespace {

/// Facebook gets its copy directly, because its sink cannot carry a value to sum.
void TrackWithFacebookTwin(std::string_view eventName, int value, const EventData& data) {
    Analytics::TrackEvent(eventName, data, AgentAndFirebase);
    FBService::LogEvent(eventName, static_cast<float>(value), data.Map());
}

} // namespace

std::string_view Analytics::GetCategoryString(CurrencyCategory category) {
    switch (category) {
        case CurrencyCategory::Reward: return "reward";
        case CurrencyCategory::IapBuy: return "iap_buy";
        case CurrencyCategory::Igc: return "igc";
        case CurrencyCategory::Props: return "props";
        case CurrencyCategory::Bonus: return "bonus";
        case CurrencyCategory::Behavior: return "behavior";
        default: return "others";
    }
}

void Analytics::EarnVirtualCurrency(std::string_view currencyName, int value, int balance,
                                    std::string_view category, std::string_view itemName,
                                    std::string_view levelName, std::string_view scene,
                                    const ValueMap& extra) {
    ValueMap data{{"virtual_currency_name", currencyName},
                  {"value", value},
                  {"balance", balance},
                  {"level_name", levelName},
                  {"item_name", itemName},
                  {"item_category", category},
                  {"scene", scene}};
    data.Merge(extra);
    TrackWithFacebookTwin("earn_virtual_currency", value, std::move(data));
}

void Analytics::SpendVirtualCurrency(std::string_view currencyName, int value, int balance,
                                     std::string_view category, std::string_view itemName,
                                     std::string_view levelName, std::string_view scene,
                                     const ValueMap& extra) {
    ValueMap data{{"virtual_currency_name", currencyName},
                  {"value", value},
                  {"balance", balance},
                  {"level_name", levelName},
                  {"item_category", category},
                  {"item_name", itemName}};
    data.Merge(extra);
    SetUnlessEmpty(data, "scene", scene);
    TrackWithFacebookTwin("spend_virtual_currency", value, std::move(data));
    FBSpentCredits(value, itemName, category);
}

void Analytics::EarnVirtualCurrency(std::string_view virtual_currency_name, int value,
                                    std::string_view item_category, int balance, std::string_view sku,
                                    const ValueMap& extra) {
    ValueMap data{{"virtual_currency_name", virtual_currency_name},
                  {"value", value},
                  {"item_category", item_category},
                  {"balance", balance},
                  {"sku", sku}};
    TrackWithExtra("earn_virtual_currency", std::move(data), extra);
}

void Analytics::SpendVirtualCurrency(std::string_view virtual_currency_name, int value,
                                     std::string_view item_category, int balance, const ValueMap& extra) {
    ValueMap data{{"virtual_currency_name", virtual_currency_name},
                  {"value", value},
                  {"item_category", item_category},
                  {"balance", balance}};
    TrackWithExtra("spend_virtual_currency", std::move(data), extra);
}

void Analytics::FBSpentCredits(int amount, std::string_view contentId, std::string_view contentType) {
    FBService::LogEvent("fb_mobile_spent_credits", static_cast<float>(amount),
                        {{"fb_content_id", contentId}, {"fb_content_type", contentType}});
}

} // namespace Kivo
