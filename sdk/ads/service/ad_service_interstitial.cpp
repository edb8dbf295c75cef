/*
 * Takes the interstitial from subscription to replacement. A show passes the shared check, records
 * itself in _interstitial and goes to the mediation, whose callbacks drive the rest: a failed load
 * schedules a retry, and an ad that closed or could not be displayed schedules a reload. A handler
 * that ends a load or a show clears that state first, so the game's listeners see it as over.
 */
#include <utility>

#include "platform/engine/core/log.h"
#include "sdk/ads/service/ad_service_base.h"
#include "sdk/analytics/analytics.h"

namespace Kivo {

void ADServiceCore::SubscribeInterstitial(FullScreenAdCallbacks& callbacks) {
    callbacks.Loaded += {this, &ADServiceCore::OnInterstitialLoadedEvent};
    callbacks.LoadFailed += {this, &ADServiceCore::OnInterstitialFailedEvent};
    callbacks.DisplayFailed += {this, &ADServiceCore::InterstitialFailedToDisplayEvent};
    callbacks.Clicked += {this, &ADServiceCore::OnInterstitialClickEvent};
    callbacks.Displayed += {this, &ADServiceCore::OnInterstitialDisplayEvent};
    callbacks.Hidden += {this, &ADServiceCore::OnInterstitialDismissedEvent};
    callbacks.RevenuePaid += {this, &ADServiceCore::OnInterstitialPaidEvent};
}

bool ADServiceCore::IsInterstitialADReady() {
    // Before the start this stops at the first test, so no mediation is asked for while none may
    // be registered.
    return IsInitialized() && Services::Get<IMediation>().IsInterstitialReady(GetInterstitialID());
}

void ADServiceCore::ShowInterstitialAD(const std::string& category, Action dismissAction) {
    if (!CanShow(IsInterstitialADReady(), "广告未初始化完成，无法显示插屏广告",
                 "插屏没有加载准备好，无法显示插屏广告",
                 "A full-screen ad is on screen, so the interstitial is not shown")) {
        return;
    }
    // The category, start time and dismiss action are stored before the mediation is called, since
    // the callbacks of this show read them and could arrive before the call returns.
    _interstitial.OnShow(category);
    _interCloseAction = std::move(dismissAction);
    Services::Get<IMediation>().ShowInterstitial(GetInterstitialID(), "", "");
}

void ADServiceCore::OnInterstitialLoadedEvent(const std::string& unit, const AdInfo& info) {
    _interstitial.EndLoad();
    Analytics::TrackAdIadsLoaded(_interstitial.BuildLoadedData(info, unit));
    // A success ends the row of failures, so the next failed load counts from 1 again.
    _interstitial.ResetBackOff();
    LogLoaded(unit, info);
    InvokeLogged("ADService::OnInterstitialLoaded", OnInterstitialLoaded);
}

void ADServiceCore::OnInterstitialFailedEvent(const std::string& unit, const AdErrorInfo& error) {
    _interstitial.EndLoad();
    LogFailure("OnInterstitialFailedEvent", error);
    _interstitial.ScheduleRetry();
    Analytics::TrackAdIadsFailed(_interstitial.BuildFailedData(unit, error));
    InvokeLogged("ADService::OnInterstitialFailed", OnInterstitialFailed);
}

void ADServiceCore::InterstitialFailedToDisplayEvent(const std::string& unit, const AdErrorInfo& error,
                                                     const AdInfo& /*info*/) {
    _interstitial.OnShowEnded();
    LogFailure("InterstitialFailedToDisplayEvent", error);
    Analytics::TrackAdIadsFailed(_interstitial.BuildFailedData(unit, error));
    // Uses the fixed reload delay and leaves the retry count alone, because it was the display
    // that failed and not a load.
    _interstitial.ScheduleReload();
}

void ADServiceCore::OnInterstitialDisplayEvent(const std::string& unit, const AdInfo& info) {
    Analytics::TrackAdIadsImp(_interstitial.BuildShowParams(info, unit).ToAdImpData());
}

void ADServiceCore::OnInterstitialClickEvent(const std::string& unit, const AdInfo& info) {
    Analytics::TrackAdIadsClick(_interstitial.BuildShowParams(info, unit).ToAdClickData());
}

void ADServiceCore::OnInterstitialDismissedEvent(const std::string& unit, const AdInfo& info) {
    // Must come before the dismiss action: while this ad counts as on screen, CanShow refuses the
    // next one.
    _interstitial.OnShowEnded();
    // Before the game's callbacks, which may show the next ad and so give it a new category and start.
    const ValueMap closeData = _interstitial.BuildCloseData(info, unit);
    RunLogged("onDismissed", _interCloseAction);
    InvokeLogged("ADService::OnInterstitialClosed", OnInterstitialClosed);
    Analytics::TrackAdIadsClose(closeData);
    _interstitial.ScheduleReload();
}

void ADServiceCore::OnInterstitialPaidEvent(const std::string& unit, const AdInfo& info) {
    // Built once for both reports, so the paid event and the revenue carry the same values, under
    // the category of the last show.
    const AdParams data = _interstitial.BuildShowParams(info, unit);
    Analytics::TrackAdIadsPaid(data.ToAdPaidData());
    ReportAdsRevenue(data);
}

} // namespace Kivo
