/*
 * Runs the banner side of the ad service: it shows and hides the banner, switches its auto refresh
 * and turns the mediation's banner events into analytics. The visible flag ties these together: it
 * limits impression and hide reports to real changes, gates the revenue reports and decides
 * whether an app pause touches the refresh. The load counters are cleared when the banner appears
 * and reported when it goes.
 */
#include "platform/engine/core/log.h"
#include "sdk/ads/service/ad_service_base.h"
#include "sdk/analytics/analytics.h"

namespace Kivo {

void ADServiceCore::SubscribeBanner(AdCallbacks& callbacks) {
    callbacks.Loaded += {this, &ADServiceCore::OnBannerLoadedEvent};
    callbacks.LoadFailed += {this, &ADServiceCore::OnBannerFailedEvent};
    callbacks.Clicked += {this, &ADServiceCore::OnBannerClickedEvent};
    callbacks.RevenuePaid += {this, &ADServiceCore::OnBannerRevenuePaidEvent};
}

void ADServiceCore::ShowBanner(const std::string& category) {
    // Taken over even when the banner is already showing, so later clicks carry the new category
    // although no further impression is reported.
    _badsCategory = category;
    const std::string unit = GetBannerID();
    IMediation& mediation = Services::Get<IMediation>();
    mediation.ShowBanner(unit);
    mediation.SetBannerBackgroundColor(unit, _backColor);
    SetBannerAutoRefresh(true, unit);
    if (!_bannerVisible) {
        _bannerVisible = true;
        Analytics::TrackAdBadsImp(BuildBadsImpData(unit));
        // Drops the loads counted before the banner was visible: 3 before the show and 2 after it
        // are reported as 2 at the hide.
        _badsLoadedNum = 0;
        _badsLoadFailNum = 0;
    }
}

void ADServiceCore::HideBanner() {
    const std::string unit = GetBannerID();
    Services::Get<IMediation>().HideBanner(unit);
    // The refresh stops even if the banner was not marked visible; only the report depends on the
    // flag.
    SetBannerAutoRefresh(false, unit);
    if (_bannerVisible) {
        _bannerVisible = false;
        Analytics::TrackAdBadsHide(_badsLoadedNum, _badsLoadFailNum);
    }
}

void ADServiceCore::SetBannerAutoRefresh(bool value, const std::string& adUnitId) {
    // An empty id stands for the service's own banner, which OnAppPaused relies on.
    const std::string unit = adUnitId.empty() ? GetBannerID() : adUnitId;
    IMediation& mediation = Services::Get<IMediation>();
    if (value) {
        mediation.StartBannerAutoRefresh(unit);
    } else {
        mediation.StopBannerAutoRefresh(unit);
    }
}

void ADServiceCore::OnAppPaused(bool paused) {
    // Without this check, a resume would restart the refresh of a hidden banner.
    if (_bannerVisible) {
        SetBannerAutoRefresh(!paused);
    }
}

void ADServiceCore::OnBannerLoadedEvent(const std::string& unit, const AdInfo& info) {
    ++_badsLoadedNum;
    LogLoaded(unit, info);
    // Auto refresh loads without a new RequestBannerAD, so the clock restarts here. A refresh that
    // fails 30 seconds after this load reports about 30 seconds, and a second failure still counts
    // from the same point.
    _badsLoadStartTime = Clock::UtcNow();
    InvokeLogged("ADService::OnBannerLoaded", OnBannerLoaded);
}

void ADServiceCore::OnBannerFailedEvent(const std::string& unit, const AdErrorInfo& error) {
    ++_badsLoadFailNum;
    Analytics::TrackAdBadsFailed(BuildBadsFailedData(unit, error));
}

void ADServiceCore::OnBannerClickedEvent(const std::string& unit, const AdInfo& info) {
    Analytics::TrackAdBadsClick(BuildBadsClickData(info, unit));
}

void ADServiceCore::OnBannerRevenuePaidEvent(const std::string& unit, const AdInfo& info) {
    // Revenue that arrives while the banner is hidden is not reported.
    if (_bannerVisible) {
        ReportAdsRevenue(AdParams::Build(&info, unit));
    }
}

ValueMap ADServiceCore::BuildBadsImpData(const std::string& adUnitId) const {
    return AdParams::Build(nullptr, adUnitId, _badsCategory).ToBadsImpData();
}

ValueMap ADServiceCore::BuildBadsFailedData(const std::string& adUnitId, const AdErrorInfo& errorInfo) const {
    const std::int32_t duration = GetActionDuration(_badsLoadStartTime);
    // The empty category becomes not_set, unlike in the impression and click data, which carry the
    // category of the last ShowBanner.
    return AdParams::Build(nullptr, adUnitId, "", duration, errorInfo.code).ToAdFailedData();
}

ValueMap ADServiceCore::BuildBadsClickData(const AdInfo& adInfo, const std::string& adUnitId) const {
    return AdParams::Build(&adInfo, adUnitId, _badsCategory).ToAdClickData();
}

} // namespace Kivo
