#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>

#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/preferences.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/catalogue/event_parts.h"
#include "sdk/analytics/crashlytics_agent.h"
#include "sdk/analytics/kivo_analytics.h"
#include "sdk/foundation/facebook/fb_service.h"

namespace Kivo {
namespace {

constexpr std::string_view RewardCountKey = "RadsRewardCount";
constexpr double TargetTolerance = 0.001;

struct AdEventState {
    /// No single ad earns more than this many dollars.
    static constexpr double _tch001MaxValue = 5.0;
    static constexpr double _tch001TargetValue = 0.01;

    std::atomic<double> _tch02TargetValue{Analytics::TCH_02_VALUE};
    std::atomic<bool> _enableTch02Event{false};
    std::mutex _rewardCountMutex;
};

/// True once for each installation.
bool ClaimFirstReward() {
    const std::lock_guard lock(Slot<AdEventState>()._rewardCountMutex);
    Preferences& preferences = Preferences::Instance();
    if (preferences.GetInt(RewardCountKey) != 0) {
        return false;
    }
    preferences.SetInt(RewardCountKey, 1);
    return true;
}

void TrackMilestone(std::string_view eventName, double value) {
    Analytics::TrackEvent(eventName, {{"ad_platform", "MAX"}, {"value", value}, {"currency", "USD"}},
                          EventSetting{.EnableFirebaseAnalytics = true, .EnableFacebookAnalytics = true});
}

float Narrow(double value) {
    constexpr double limit = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -limit, limit));
}

} // namespace

void Analytics::TrackAdBadsHide(int loadedTimes, int failTimes) {
    TrackEvent("bads_hide", {{"loaded_times", loadedTimes}, {"fail_times", failTimes}});
}

void Analytics::TrackAdRadsRewarded(const EventData& data) {
    TrackEvent("rads_rewarded", data);
    if (ClaimFirstReward()) {
        TrackAdRadsFirstRewarded(data);
    }
}

void Analytics::ADImpression(double value, std::string_view currency, std::string_view adPlatform,
                             std::string_view adSource, std::string_view adFormat, std::string_view adUnitId,
                             std::string_view adPlacement, std::string_view creativeId,
                             std::string_view reviewCreativeId) {
    ADImpression({{"value", value},
                  {"currency", currency},
                  {"ad_platform", adPlatform},
                  {"ad_source", adSource},
                  {"ad_format", adFormat},
                  {"ad_unit_name", adUnitId},
                  {"ad_placement", adPlacement},
                  {"ad_creative_id", creativeId},
                  {"review_creative_id", reviewCreativeId}});
}

double Analytics::Tch001TargetValue() {
    return AdEventState::_tch001TargetValue;
}

double Analytics::Tch02TargetValue() {
    return Slot<AdEventState>()._tch02TargetValue;
}

void Analytics::SetTch02TargetValue(double value) {
    if (std::isnan(value) || value <= 0) {
        return;
    }
    SetEnableTch02Event(true);
    if (std::abs(Tch02TargetValue() - value) <= TargetTolerance) {
        return;
    }
    Slot<AdEventState>()._tch02TargetValue = value;
    try {
        KivoAnalytics::Instance().SetTch02Value(value);
    } catch (const std::exception& error) {
        if (IsFirebaseReady()) {
            CrashlyticsAgent::LogException(error);
        } else {
            Debug::LogWarning(DescribeException(error));
        }
    }
}

bool Analytics::EnableTch02Event() {
    return Slot<AdEventState>()._enableTch02Event;
}

void Analytics::SetEnableTch02Event(bool enable) {
    Slot<AdEventState>()._enableTch02Event = enable;
}

void Analytics::Tch001ADRev(double value) {
    if (std::isnan(value) || value > AdEventState::_tch001MaxValue) {
        TchAdAbnormalEvent(value);
        return;
    }
    TrackMilestone("tch_ad_rev_roas_001", value);
    if (!EnableTch02Event()) {
        FBPurchase(value, "USD", "ads", "MAX");
    }
}

void Analytics::Tch02ADRev(double value) {
    if (EnableTch02Event()) {
        TrackMilestone("tch_ad_rev_roas_02", value);
        FBPurchase(value, "USD", "ads", "MAX");
    }
}

void Analytics::TchAdAbnormalEvent(double value) {
    TrackEvent("tch_ad_rev_value_abnormal", {{"ad_platform", "MAX"}, {"currency", "USD"}, {"value", value}},
               EventParts::AgentAndFirebase);
}

void Analytics::FBPurchase(double revenue, std::string_view currency, std::string_view type,
                           std::string_view platform) {
    FBService::LogPurchase(Narrow(revenue), currency,
                           {{"fb_currency", "USD"}, {"fb_content_type", type}, {"ad_platform", platform}});
}

} // namespace Kivo
