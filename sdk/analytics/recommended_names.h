/*
 * Holds compile-time string constants and nothing else, so there is no state, no call order and no
 * need for an instance. The Event group says what happened and the Parameter group names the
 * details sent along with it; a typical log call takes one of the first and several of the second.
 * Each constant's name is its prefix plus the words of its value, so EventLevelUp is "level_up",
 * and a new entry should keep to that.
 */
#pragma once

#include <string_view>

namespace Kivo {

/// The event and parameter names that Firebase Analytics recommends, for a game's own events:
/// `Analytics::EventPostScore`, `Analytics::ParameterScore`.
struct RecommendedNames {
    // Firebase tells events apart by their exact, case-sensitive text. An edited value still
    // compiles, but it is then counted as a different, custom event.
    static constexpr std::string_view EventAdImpression = "ad_impression";
    static constexpr std::string_view EventAddPaymentInfo = "add_payment_info";
    static constexpr std::string_view EventAddShippingInfo = "add_shipping_info";
    static constexpr std::string_view EventAddToCart = "add_to_cart";
    static constexpr std::string_view EventAddToWishlist = "add_to_wishlist";
    static constexpr std::string_view EventAppOpen = "app_open";
    static constexpr std::string_view EventBeginCheckout = "begin_checkout";
    static constexpr std::string_view EventCampaignDetails = "campaign_details";
    // Counterpart of spend_virtual_currency. Both carry virtual_currency_name and a numeric value,
    // so a balance can be followed only if the two use the same currency name.
    static constexpr std::string_view EventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr std::string_view EventGenerateLead = "generate_lead";
    static constexpr std::string_view EventJoinGroup = "join_group";
    // level_end and level_start bracket one attempt at a level and share level_name; level_end
    // adds success. level_up is separate: it reports the player's own rank, with level and
    // character.
    static constexpr std::string_view EventLevelEnd = "level_end";
    static constexpr std::string_view EventLevelStart = "level_start";
    static constexpr std::string_view EventLevelUp = "level_up";
    static constexpr std::string_view EventLogin = "login";
    static constexpr std::string_view EventPostScore = "post_score";
    // Carries transaction_id, value and currency. A refund names the same transaction_id, which is
    // how the two are matched.
    static constexpr std::string_view EventPurchase = "purchase";
    static constexpr std::string_view EventRefund = "refund";
    static constexpr std::string_view EventRemoveFromCart = "remove_from_cart";
    // Firebase also logs this event by itself on mobile platforms; one logged by hand carries
    // screen_name and screen_class.
    static constexpr std::string_view EventScreenView = "screen_view";
    static constexpr std::string_view EventSearch = "search";
    static constexpr std::string_view EventSelectContent = "select_content";
    static constexpr std::string_view EventSelectItem = "select_item";
    static constexpr std::string_view EventSelectPromotion = "select_promotion";
    static constexpr std::string_view EventShare = "share";
    static constexpr std::string_view EventSignUp = "sign_up";
    static constexpr std::string_view EventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr std::string_view EventTutorialBegin = "tutorial_begin";
    static constexpr std::string_view EventTutorialComplete = "tutorial_complete";
    static constexpr std::string_view EventUnlockAchievement = "unlock_achievement";
    static constexpr std::string_view EventViewCart = "view_cart";
    static constexpr std::string_view EventViewItem = "view_item";
    static constexpr std::string_view EventViewItemList = "view_item_list";
    static constexpr std::string_view EventViewPromotion = "view_promotion";
    static constexpr std::string_view EventViewSearchResults = "view_search_results";

    // Parameters are listed by name and not by event, because many of them serve several events:
    // item_id, for one, fits both a cart and a purchase.
    static constexpr std::string_view ParameterAchievementId = "achievement_id";
    static constexpr std::string_view ParameterAdFormat = "ad_format";
    static constexpr std::string_view ParameterAdPlatform = "ad_platform";
    static constexpr std::string_view ParameterAdSource = "ad_source";
    static constexpr std::string_view ParameterAdUnitName = "ad_unit_name";
    static constexpr std::string_view ParameterAffiliation = "affiliation";
    static constexpr std::string_view ParameterCampaign = "campaign";
    static constexpr std::string_view ParameterCharacter = "character";
    static constexpr std::string_view ParameterContent = "content";
    static constexpr std::string_view ParameterContentType = "content_type";
    static constexpr std::string_view ParameterCoupon = "coupon";
    static constexpr std::string_view ParameterCreativeName = "creative_name";
    static constexpr std::string_view ParameterCreativeSlot = "creative_slot";
    // A three-letter ISO 4217 code such as "USD". A money value sent without it is not counted as
    // revenue.
    static constexpr std::string_view ParameterCurrency = "currency";
    static constexpr std::string_view ParameterDiscount = "discount";
    static constexpr std::string_view ParameterGroupId = "group_id";
    static constexpr std::string_view ParameterIndex = "index";
    static constexpr std::string_view ParameterItemBrand = "item_brand";
    static constexpr std::string_view ParameterItemCategory = "item_category";
    static constexpr std::string_view ParameterItemId = "item_id";
    static constexpr std::string_view ParameterItemListId = "item_list_id";
    static constexpr std::string_view ParameterItemListName = "item_list_name";
    static constexpr std::string_view ParameterItemName = "item_name";
    static constexpr std::string_view ParameterItemVariant = "item_variant";
    // Unlike the plain text and number parameters, this one holds a list of parameter sets, one
    // for each product, with keys such as item_id, price and quantity.
    static constexpr std::string_view ParameterItems = "items";
    // The number of a level, whereas level_name is its text.
    static constexpr std::string_view ParameterLevel = "level";
    static constexpr std::string_view ParameterLevelName = "level_name";
    static constexpr std::string_view ParameterLocationId = "location_id";
    static constexpr std::string_view ParameterMedium = "medium";
    static constexpr std::string_view ParameterMethod = "method";
    static constexpr std::string_view ParameterPaymentType = "payment_type";
    // The price of one unit. With price 2.5 and quantity 4, the value of the whole event is 10.
    static constexpr std::string_view ParameterPrice = "price";
    static constexpr std::string_view ParameterPromotionId = "promotion_id";
    static constexpr std::string_view ParameterPromotionName = "promotion_name";
    static constexpr std::string_view ParameterQuantity = "quantity";
    static constexpr std::string_view ParameterScore = "score";
    static constexpr std::string_view ParameterScreenClass = "screen_class";
    static constexpr std::string_view ParameterScreenName = "screen_name";
    static constexpr std::string_view ParameterSearchTerm = "search_term";
    static constexpr std::string_view ParameterShipping = "shipping";
    static constexpr std::string_view ParameterShippingTier = "shipping_tier";
    static constexpr std::string_view ParameterSource = "source";
    static constexpr std::string_view ParameterSuccess = "success";
    static constexpr std::string_view ParameterTax = "tax";
    static constexpr std::string_view ParameterTerm = "term";
    static constexpr std::string_view ParameterTransactionId = "transaction_id";
    // A number whose meaning depends on the event: money for a purchase, an amount of game
    // currency for spend_virtual_currency.
    static constexpr std::string_view ParameterValue = "value";
    static constexpr std::string_view ParameterVirtualCurrencyName = "virtual_currency_name";
};

} // namespace Kivo
