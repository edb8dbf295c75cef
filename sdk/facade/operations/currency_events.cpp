/*
 * Turns earn and spend calls into virtual-currency analytics events. The named helpers choose a
 * category, and often an item name, then end in LogEarnVirtualCurrency or LogSpendVirtualCurrency,
 * which pass everything to Analytics. Earn helpers that accept a list of props go through one
 * local function that sends a separate event for each prop. Nothing is stored here: the balance is
 * whatever the caller passes, so it must be worked out before the call.
 */
#include "sdk/analytics/analytics.h"
#include "sdk/facade/kivo_sdk.h"

namespace Kivo {

namespace {

// Sends one event for the currency and one for each prop. With value 100, balance 500 and props
// {"hint", "bomb"}, three events go out: the currency with 100 and 500, then hint and bomb with 1
// and 0 each. Category, item name, level, scene and extra are the same in all of them.
void LogEarnVirtualCurrencyAndProps(std::string_view currencyName, int value, int balance,
                                    std::string_view category, std::string_view itemName,
                                    std::string_view levelName, std::string_view scene,
                                    const KivoSDK::Names& props, const ValueMap& extra) {
    // A reward made of props alone can pass value 0, and then no currency event is sent; a
    // negative value is skipped the same way.
    if (value > 0) {
        KivoSDK::LogEarnVirtualCurrency(currencyName, value, balance, category, itemName, levelName, scene,
                                        extra);
    }
    // An entry counts as one unit, so two of the same prop need two entries in the list. The
    // balance of 0 is a fixed number, not the player's stock.
    for (const std::string& prop : props) {
        KivoSDK::LogEarnVirtualCurrency(prop, 1, 0, category, itemName, levelName, scene, extra);
    }
}

} // namespace

// This direct route does not test the value, so zero and negative amounts are forwarded, unlike in
// the helpers that take props.
void KivoSDK::LogEarnVirtualCurrency(std::string_view currencyName, int value, int balance,
                                     std::string_view category, std::string_view itemName,
                                     std::string_view levelName, std::string_view scene,
                                     const ValueMap& extra) {
    Analytics::EarnVirtualCurrency(currencyName, value, balance, category, itemName, levelName, scene, extra);
}

void KivoSDK::LogEarnVirtualCurrencyByFirstOpen(std::string_view currencyName, int value, int balance,
                                                std::string_view levelName, std::string_view scene,
                                                const ValueMap& extra) {
    LogEarnVirtualCurrency(currencyName, value, balance, "reward", "first_open", levelName, scene, extra);
}

void KivoSDK::LogEarnVirtualCurrencyBySellItem(std::string_view currencyName, int value, int balance,
                                               std::string_view itemName, std::string_view levelName,
                                               std::string_view scene, const ValueMap& extra) {
    LogEarnVirtualCurrency(currencyName, value, balance, "igc", itemName, levelName, scene, extra);
}

// The earned prop takes the currency slot and otherName becomes the item name. Here scene stands
// before value and balance, unlike in the neighbouring methods; the names share the type
// string_view, so swapped ones still compile.
void KivoSDK::LogEarnPropByProp(std::string_view propName, std::string_view otherName, std::string_view scene,
                                int value, int balance, std::string_view levelName, const ValueMap& extra) {
    LogEarnVirtualCurrency(propName, value, balance, "igb", otherName, levelName, scene, extra);
}

void KivoSDK::LogEarnVirtualCurrencyBySign(std::string_view currencyName, int value, int balance,
                                           std::string_view levelName, std::string_view scene,
                                           const Names& props, const ValueMap& extra) {
    LogEarnVirtualCurrencyAndProps(currencyName, value, balance, "reward", "sign", levelName, scene, props,
                                   extra);
}

void KivoSDK::LogEarnVirtualCurrencyByIAP(std::string_view currencyName, int value, int balance,
                                          std::string_view levelName, std::string_view scene,
                                          const Names& props, const ValueMap& extra) {
    LogEarnVirtualCurrencyAndProps(currencyName, value, balance, "iap_buy", "sku", levelName, scene, props,
                                   extra);
}

void KivoSDK::LogEarnVirtualCurrencyByAds(std::string_view currencyName, int value, int balance,
                                          std::string_view levelName, std::string_view scene,
                                          const Names& props, const ValueMap& extra) {
    LogEarnVirtualCurrencyAndProps(currencyName, value, balance, "reward", "ads", levelName, scene, props,
                                   extra);
}

// Differs from LogEarnVirtualCurrencyByAds in the category alone, "bonus" instead of "reward";
// both send "ads" as the item name, so a report must look at the category to tell them apart.
void KivoSDK::LogEarnVirtualCurrencyByPaidAds(std::string_view currencyName, int value, int balance,
                                              std::string_view levelName, std::string_view scene,
                                              const Names& props, const ValueMap& extra) {
    LogEarnVirtualCurrencyAndProps(currencyName, value, balance, "bonus", "ads", levelName, scene, props,
                                   extra);
}

void KivoSDK::LogEarnVirtualCurrencyByLevelComplete(std::string_view currencyName, int value, int balance,
                                                    std::string_view levelName, std::string_view scene,
                                                    const Names& props, const ValueMap& extra) {
    LogEarnVirtualCurrencyAndProps(currencyName, value, balance, "reward", "level", levelName, scene, props,
                                   extra);
}

// Shares the category "igb" with LogEarnPropByProp; the fixed item name "lottery" sets it apart.
void KivoSDK::LogEarnVirtualCurrencyByLottery(std::string_view currencyName, int value, int balance,
                                              std::string_view levelName, std::string_view scene,
                                              const Names& props, const ValueMap& extra) {
    LogEarnVirtualCurrencyAndProps(currencyName, value, balance, "igb", "lottery", levelName, scene, props,
                                   extra);
}

// The currency that was paid becomes the item name. An empty scene turns into "in_game", and since
// the prop list is empty, a value of 0 or less sends nothing at all.
void KivoSDK::LogEarnVirtualCurrencyByIGC(std::string_view currencyName, std::string_view spendCurrencyName,
                                          int value, int balance, std::string_view levelName,
                                          std::string_view scene, const ValueMap& extra) {
    LogEarnVirtualCurrencyAndProps(currencyName, value, balance, "igc", spendCurrencyName, levelName,
                                   scene.empty() ? "in_game" : scene, {}, extra);
}

void KivoSDK::LogSpendVirtualCurrency(std::string_view currencyName, int value, int balance,
                                      std::string_view category, std::string_view itemName,
                                      std::string_view levelName, std::string_view scene,
                                      const ValueMap& extra) {
    Analytics::SpendVirtualCurrency(currencyName, value, balance, category, itemName, levelName, scene,
                                    extra);
}

void KivoSDK::LogSpendVirtualCurrencyAsBoost(std::string_view currencyName, int value, int balance,
                                             std::string_view itemName, std::string_view levelName,
                                             std::string_view scene, const ValueMap& extra) {
    LogSpendVirtualCurrency(currencyName, value, balance, "boost", itemName, levelName, scene, extra);
}

void KivoSDK::LogSpendVirtualCurrencyWithProp(std::string_view currencyName, std::string_view prop, int value,
                                              int balance, std::string_view levelName, std::string_view scene,
                                              const ValueMap& extra) {
    LogSpendVirtualCurrency(currencyName, value, balance, "prop", prop, levelName, scene, extra);
}

// Sends one event per prop, each with the full value and balance: value 50 with two props gives
// two events of 50. An empty list sends nothing. The category is "props", while the single-prop
// method sends "prop", so a filter needs both.
void KivoSDK::LogSpendVirtualCurrencyWithProps(std::string_view currencyName, const Names& props, int value,
                                               int balance, std::string_view levelName,
                                               std::string_view scene, const ValueMap& extra) {
    for (const std::string& prop : props) {
        LogSpendVirtualCurrency(currencyName, value, balance, "props", prop, levelName, scene, extra);
    }
}

void KivoSDK::LogSpendVirtualCurrencyWithBundle(std::string_view currencyName, std::string_view bundle,
                                                int value, int balance, std::string_view levelName,
                                                std::string_view scene, const ValueMap& extra) {
    LogSpendVirtualCurrency(currencyName, value, balance, "bundle", bundle, levelName, scene, extra);
}

// Goes through the single-bundle method, so one bundle or many end up under the same category,
// "bundle"; value and balance are repeated unchanged for each.
void KivoSDK::LogSpendVirtualCurrencyWithBundles(std::string_view currencyName, const Names& bundles,
                                                 int value, int balance, std::string_view levelName,
                                                 std::string_view scene, const ValueMap& extra) {
    for (const std::string& bundle : bundles) {
        LogSpendVirtualCurrencyWithBundle(currencyName, bundle, value, balance, levelName, scene, extra);
    }
}

// The spent prop takes the currency slot and otherName the item slot. An empty extraCategory falls
// back to "prop"; other text replaces it, so "hint" spent on "bomb" with "event" is logged under
// the category "event".
void KivoSDK::LogSpendPropWithProp(std::string_view propName, std::string_view otherName, int value,
                                   int balance, std::string_view levelName, std::string_view scene,
                                   std::string_view extraCategory, const ValueMap& extra) {
    LogSpendVirtualCurrency(propName, value, balance, extraCategory.empty() ? "prop" : extraCategory,
                            otherName, levelName, scene, extra);
}

} // namespace Kivo
