/*
 * Takes the rewarded ad along the same load, show and reload path as the interstitial, but with
 * three actions for a show. ShowRewardedAD stores them and the mediation's callbacks choose
 * between them: the reward event runs the reward action, a failed display the fail action, and
 * closing the dismiss action. Reward and closing are separate events, so a dismissal alone does
 * not run the reward action.
 */
#include <utility>

#include "platform/engine/core/log.h"
#include "sdk/ads/service/ad_service_base.h"
#include "sdk/analytics/analytics.h"
#include "sdk/foundation/logging/log_extension.h"

namespace Kivo {

void ADServiceCore::SubscribeRewarded(RewardedAdCallbacks& callbacks) {
    callbacks.Loaded += {this, &ADServiceCore::OnRewardedAdLoadedEvent};
    callbacks.LoadFailed += {this, &ADServiceCore::OnRewardedAdFailedEvent};
    callbacks.DisplayFailed += {this, &ADServiceCore::OnRewardedAdFailedToDisplayEvent};
    callbacks.Displayed += {this, &ADServiceCore::OnRewardedAdDisplayedEvent};
    callbacks.Clicked += {this, &ADServiceCore::OnRewardedAdClickedEvent};
    callbacks.Hidden += {this, &ADServiceCore::OnRewardedAdDismissedEvent};
    callbacks.RevenuePaid += {this, &ADServiceCore::OnRewardedAdPaidEvent};
    callbacks.RewardReceived += {this, &ADServiceCore::OnRewardedAdReceivedRewardEvent};
}

bool ADServiceCore::IsRewardedADReady() {
    return IsInitialized() && Services::Get<IMediation>().IsRewardedAdReady(GetRewardedID());
}

void ADServiceCore::ShowRewardedAD(const std::string& category, Action rewardAction, FailAction failAction,
                                   Action dismissAction) {
    if (!CanShow(IsRewardedADReady(), "广告未初始化完成，无法显示视频广告",
                 "广告没有准备好，无法显示视频广告",
                 "A full-screen ad is on screen, so the rewarded ad is not shown")) {
        // A refused show drops its new actions uncalled and leaves those of the earlier show in
        // place.
        return;
    }
    // Stored ahead of the mediation's show call, because the callbacks of this show read the
    // category, the start time and the actions. They replace those of the show before, even where
    // the new action is empty.
    _rewarded.OnShow(category);
    _rvRewardAction = std::move(rewardAction);
    _rvFailAction = std::move(failAction);
    _rvDismissAction = std::move(dismissAction);
    Services::Get<IMediation>().ShowRewardedAd(GetRewardedID(), "", "");
}

void ADServiceCore::OnRewardedAdLoadedEvent(const std::string& unit, const AdInfo& info) {
    // Comes first, so IsRadsLoading is already false when the listeners of OnRewardLoaded run.
    _rewarded.EndLoad();
    Analytics::TrackAdRadsLoaded(_rewarded.BuildLoadedData(info, unit));
    _rewarded.ResetBackOff();
    LogLoaded(unit, info);
    InvokeLogged("ADService::OnRewardLoaded", OnRewardLoaded);
}

void ADServiceCore::OnRewardedAdFailedEvent(const std::string& unit, const AdErrorInfo& error) {
    _rewarded.EndLoad();
    LogFailure("OnRewardedAdFailedEvent", error);
    Analytics::TrackAdRadsFailed(_rewarded.BuildFailedData(unit, error));
    // Each failure in a row raises the count that sets this delay, and a successful load puts it
    // back to zero.
    _rewarded.ScheduleRetry();
    InvokeLogged("ADService::OnRewardFailed", OnRewardFailed);
}

void ADServiceCore::OnRewardedAdFailedToDisplayEvent(const std::string& unit, const AdErrorInfo& error,
                                                     const AdInfo& /*info*/) {
    // The fail action receives this handler name as its reason. The mediation's own error message
    // goes to the log instead.
    const std::string reason = "OnRewardedAdFailedToDisplayEvent";
    // Ends the show before the fail action runs, so that action may show another full-screen ad.
    _rewarded.OnShowEnded();
    LogFailure(reason, error);
    Analytics::TrackAdRadsFailed(_rewarded.BuildFailedData(unit, error));
    RunLogged("onFailed", [&] { _rvFailAction(reason); });
    // The fixed delay applies here, not the growing one, which is kept for failed loads.
    _rewarded.ScheduleReload();
    InvokeLogged("ADService::OnRewardFailed", OnRewardFailed);
}

void ADServiceCore::OnRewardedAdDisplayedEvent(const std::string& unit, const AdInfo& info) {
    LogExtension::Log(*this, "OnRewardedAdDisplayedEvent");
    Analytics::TrackAdRadsImp(_rewarded.BuildShowParams(info, unit).ToAdImpData());
}

void ADServiceCore::OnRewardedAdClickedEvent(const std::string& unit, const AdInfo& info) {
    LogExtension::Log(*this, "OnRewardedAdClickedEvent");
    Analytics::TrackAdRadsClick(_rewarded.BuildShowParams(info, unit).ToAdClickData());
}

void ADServiceCore::OnRewardedAdDismissedEvent(const std::string& unit, const AdInfo& info) {
    LogExtension::Log(*this, "OnRewardedAdDismissedEvent");
    // While the ad still counts as on screen, a show requested by the dismiss action would be
    // refused.
    _rewarded.OnShowEnded();
    // Before the game's callbacks, which may show the next ad and so give it a new category and start.
    const ValueMap closeData = _rewarded.BuildCloseData(info, unit);
    RunLogged("onDismissed", _rvDismissAction);
    InvokeLogged("ADService::OnRewardClosed", OnRewardClosed);
    Analytics::TrackAdRadsClose(closeData);
    _rewarded.ScheduleReload();
}

void ADServiceCore::OnRewardedAdReceivedRewardEvent(const std::string& unit, const AdReward& /*reward*/,
                                                    const AdInfo& info) {
    LogExtension::Log(*this, "OnRewardedAdReceivedRewardEvent");
    Analytics::TrackAdRadsRewarded(_rewarded.BuildShowParams(info, unit).ToAdRewardedData());
    // The mediation's reward value is not passed on, so the action itself must know what to grant.
    RunLogged("onRewarded", _rvRewardAction);
}

void ADServiceCore::OnRewardedAdPaidEvent(const std::string& unit, const AdInfo& info) {
    // The category outlives the end of the show, so revenue that is paid after closing still
    // counts for the place of the last show.
    const AdParams data = _rewarded.BuildShowParams(info, unit);
    Analytics::TrackAdRadsPaid(data.ToAdPaidData());
    ReportAdsRevenue(data);
}

} // namespace Kivo
