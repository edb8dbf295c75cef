#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/data/value.h"
#include "platform/services/mediation.h"

namespace Kivo {

/// The parameters of one ad event, and the map that each kind of event carries.
struct AdParams {
    static constexpr std::size_t MAX_VALUE_LENGTH = 96;
    static constexpr std::string_view VALUE_NOT_SET = "not_set";

    /// `adInfo` may be null. Empty texts get their defaults, and the creative ids are cut to length.
    static AdParams Build(const AdInfo* adInfo = nullptr, std::string_view adUnitId = "",
                          std::string_view category = "", std::int32_t duration = 0,
                          std::int32_t errorCode = 0, std::string_view reviewCreativeId = "",
                          std::string_view adPlatform = "", std::string_view currency = "");

    ValueMap ToAdLoadData() const;
    ValueMap ToAdLoadedData() const;
    ValueMap ToAdFailedData() const;
    ValueMap ToBadsImpData() const { return ToAdLoadData(); }
    ValueMap ToAdImpData() const;
    ValueMap ToAdClickData() const { return ToAdPaidData(); }
    ValueMap ToAdPaidData() const;
    ValueMap ToAdRewardedData() const { return ToAdPaidData(); }
    ValueMap ToAdCloseData() const;
    ValueMap ToAdImpressionData() const;

    double value = 0;
    std::string currency;
    std::string category;
    std::string networkPlacement;
    std::string adPlatform;
    std::string adSource;
    std::string adFormat;
    std::string adUnitId;
    std::int32_t errorCode = 0;
    /// In milliseconds.
    std::int32_t duration = 0;
    std::string creativeId;
    std::string reviewCreativeId;
};

} // namespace Kivo
