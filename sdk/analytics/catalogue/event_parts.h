#pragma once

#include <string_view>

#include "platform/engine/core/device.h"
#include "sdk/analytics/event_model.h"

/// What several events of the catalogue have in common.
namespace Kivo::EventParts {

inline constexpr EventSetting AgentAndFirebase{.EnableFirebaseAnalytics = true};

inline ValueMap WithExtra(ValueMap data, const ValueMap& extra) {
    data.Merge(extra);
    return data;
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
