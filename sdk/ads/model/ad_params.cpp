/*
 * Turns the facts of one ad event into the maps that analytics receives. Build settles the
 * defaults and lengths once, so the To methods only choose which fields go out and under which
 * key. The keys depend on the event: the ad unit id is item_name in the load events but
 * ad_unit_name in the impression and paid ones.
 */
#include "sdk/ads/model/ad_params.h"

#include "platform/engine/data/text.h"

namespace Kivo {
namespace {

std::string OrDefault(std::string_view text, std::string_view fallback) {
    return std::string(text.empty() ? fallback : text);
}

// Leaves the key out when there is no review id, unlike ad_creative_id, which is sent even when it
// is only the not_set text.
ValueMap WithReview(ValueMap map, const std::string& reviewCreativeId) {
    if (!reviewCreativeId.empty()) {
        map.Set("review_creative_id", reviewCreativeId);
    }
    return map;
}

} // namespace

AdParams AdParams::Build(const AdInfo* adInfo, std::string_view adUnitId, std::string_view category,
                         std::int32_t duration, std::int32_t errorCode, std::string_view reviewCreativeId,
                         std::string_view adPlatform, std::string_view currency) {
    // An empty AdInfo stands in for a null one, so the fields below need no check of their own.
    const AdInfo none;
    const AdInfo& info = adInfo ? *adInfo : none;
    // An ad unit id passed by the caller wins over the one in the ad info. An empty review id gets
    // no default, since WithReview relies on it being empty.
    return {
        .value = info.revenue,
        .currency = OrDefault(currency, "USD"),
        .category = OrDefault(category, VALUE_NOT_SET),
        .networkPlacement = info.networkPlacement,
        .adPlatform = OrDefault(adPlatform, "MAX"),
        .adSource = info.networkName,
        .adFormat = info.format,
        .adUnitId = OrDefault(adUnitId, info.adUnitId),
        .errorCode = errorCode,
        .duration = duration,
        .creativeId = OrDefault(Text::Truncate(info.creativeId, MAX_VALUE_LENGTH), VALUE_NOT_SET),
        .reviewCreativeId = std::string(Text::Truncate(reviewCreativeId, MAX_VALUE_LENGTH)),
    };
}

// Also serves as the banner impression's map through ToBadsImpData.
ValueMap AdParams::ToAdLoadData() const {
    return {{"item_category", category}, {"item_name", adUnitId}};
}

ValueMap AdParams::ToAdLoadedData() const {
    return {{"item_category", category}, {"item_name", adUnitId}, {"duration", duration}};
}

ValueMap AdParams::ToAdFailedData() const {
    return {{"item_category", category},
            {"item_name", adUnitId},
            {"error_code", errorCode},
            {"duration", duration}};
}

ValueMap AdParams::ToAdImpData() const {
    return WithReview(
        {
            {"ad_platform", adPlatform},
            {"ad_source", adSource},
            {"ad_unit_name", adUnitId},
            {"ad_placement", networkPlacement},
            {"ad_creative_id", creativeId},
            {"item_category", category},
        },
        reviewCreativeId);
}

// Click and reward events reuse this map, so a key added here or in ToAdImpData reaches them too.
ValueMap AdParams::ToAdPaidData() const {
    ValueMap map{{"value", value}, {"currency", currency}};
    map.Merge(ToAdImpData());
    return map;
}

ValueMap AdParams::ToAdCloseData() const {
    return {{"item_category", category}, {"duration", duration}};
}

// Differs from ToAdPaidData in carrying ad_format and no item_category.
ValueMap AdParams::ToAdImpressionData() const {
    return WithReview(
        {
            {"value", value},
            {"currency", currency},
            {"ad_platform", adPlatform},
            {"ad_source", adSource},
            {"ad_format", adFormat},
            {"ad_unit_name", adUnitId},
            {"ad_placement", networkPlacement},
            {"ad_creative_id", creativeId},
        },
        reviewCreativeId);
}

} // namespace Kivo
