#pragma once

#include <set>
#include <string>
#include <string_view>

#include "desktop/standins/ads/ad_source.h"
#include "platform/engine/async/task.h"

namespace Kivo {

/// The interstitial or the rewarded ads of the mediation stand-in. It must outlive the app's tasks.
class FullScreenStandIn {
public:
    explicit FullScreenStandIn(const FullScreenAdCallbacks& interstitial);
    explicit FullScreenStandIn(const RewardedAdCallbacks& rewarded);
    FullScreenStandIn(const FullScreenStandIn&) = delete;
    FullScreenStandIn& operator=(const FullScreenStandIn&) = delete;

    void Load(const std::string& unit);
    bool IsReady(const std::string& unit) const { return _ready.contains(unit); }
    void Show(const std::string& unit, const std::string& placement);

private:
    Task AnswerLoad(std::string unit);
    Task Play(AdInfo ad, bool wasReady);
    Task LetUserWatch(AdInfo ad);
    Task WatchAsProfileSays(AdInfo ad, Reply reply);
    void GrantReward(const AdInfo& ad) const;

    AdSource _source;
    std::string_view _showCall;
    const FullScreenAdCallbacks& _callbacks;
    /// Null for the interstitial.
    const RewardedAdCallbacks* _rewarded = nullptr;
    std::set<std::string> _ready;
};

} // namespace Kivo
