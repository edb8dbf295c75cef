#pragma once

#include <string_view>
#include <utility>

#include "platform/engine/core/device.h"
#include "sdk/analytics/analytics.h"
#include "sdk/foundation/helpers/kivo_sdk_utils.h"

/// What several events of the catalogue have in common.
namespace Kivo::EventParts {

inline constexpr EventSetting AgentAndFirebase{.EnableFirebaseAnalytics = true};

/// To all four sinks.
inline void TrackWithExtra(std::string_view eventName, ValueMap data, const ValueMap& extra) {
    Analytics::TrackEvent(eventName, KivoSDKUtils::MergeDictionary(std::move(data), extra));
}

inline void SetUnlessEmpty(ValueMap& data, std::string_view key, std::string_view text) {
    if (!text.empty()) {
        data.Set(key, text);
    }
}

/// The "network" of a "dev_audit" event.
inline std::string_view ReachabilityName() {
    switch (Device::Reachability()) {
        case NetworkReachability::CarrierData: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::LocalNetwork: return "ReachableViaLocalAreaNetwork";
        default: return "NotReachable";
    }
}

} // namespace Kivo::EventParts
