/*
 * Turns ad events into short coloured status texts and hands them to the view. The events arrive
 * at templated handlers, whose template arguments supply the ad type and, for the plain events,
 * the status. Each handler builds a record for AddInfo, which stores it in the queue of its type,
 * rebuilds the text for all three types and pushes it to the view. Init must run first, since it
 * finds the view and attaches the handlers; after that, showing and hiding the view attaches and
 * detaches them.
 */
#include "sdk/ads/status/ad_status_presenter.h"

#include <array>
#include <utility>

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/scene/scene.h"
#include "platform/services/services.h"
#include "sdk/ads/service/ad_service.h"

namespace Kivo {
namespace {

// The enum's value is the index, so the names must stay in the order of AdType: banner,
// interstitial, rewarded. A value beyond them makes at() throw std::out_of_range.
std::string_view ShortName(AdType type) {
    constexpr std::array Names{"BADS", "IADS", "RADS"};
    return Names.at(static_cast<std::size_t>(type));
}

std::string NetworkOf(const AdInfo& ad) {
    return ad.networkName.empty() ? "unknown" : ad.networkName;
}

// Code 204 with the message "no fill" gives "[204] no fill".
std::string FailureMessage(const AdErrorInfo& error) {
    return Format("[{0}] {1}", error.mediatedNetworkErrorCode, error.mediatedNetworkErrorMessage);
}

std::string Red(std::string_view text) {
    return AdStatusPresenter::ColoredText(text, AdStatusConsts::ColorRed);
}

std::string Green(std::string_view text) {
    return AdStatusPresenter::ColoredText(text, AdStatusConsts::ColorGreen);
}

std::string Yellow(std::string_view text) {
    return AdStatusPresenter::ColoredText(text, AdStatusConsts::ColorYellow);
}

std::string Gray(std::string_view text) {
    return AdStatusPresenter::ColoredText(text, AdStatusConsts::ColorGray);
}

// The first line is the coloured state, the indented ones below it are the details. Clicked and
// Closed have no case of their own: they reach the default, which shows the status by name.
std::string Describe(const AdStatusInfo& info) {
    switch (info.status) {
        case AdStatusType::NotReady: return Format("{0}\n\t{1}", Gray("not ready"), Gray("---"));
        case AdStatusType::Loading: return Format("{0}\n\tformat: {1}", Yellow("loading..."), info.format);
        case AdStatusType::Loaded:
            return Format("{0}\n\tnetwork: {1}\n\twaterfall: {2}", Green("loaded"), info.network,
                          info.waterfall);
        case AdStatusType::LoadFailed: return Format("{0}\n\tmessage: {1}", Red("loading failed"), info.info);
        case AdStatusType::DisplayFailed:
            return Format("{0}\n\tmessage: {1}", Red("display failed"), info.info);
        case AdStatusType::Paid:
            // A paid banner reads as a display and names its network. The other two types show
            // just the revenue, although their records hold the network too.
            if (info.adType == AdType::Banner) {
                return Format("{0}\n\tnetwork: {1}\n\trevenue: {2}", Green("display"), info.network,
                              info.revenue);
            }
            return Format("{0}\n\trevenue: {1}", Green("get revenue"), info.revenue);
        default: return Format("{0}\n\tstatus: {1}", Gray("other"), Yellow(ToString(info.status)));
    }
}

} // namespace

void AdStatusPresenter::Init(const Ref<AdStatusMonitorView>& view, Listener<> onMonitorClicked) {
    _onMonitorClickedHandler = std::move(onMonitorClicked);
    // A view from the caller is used as it is; a null one makes the presenter instantiate its own
    // from the resources.
    _monitor = view ? view : LoadDebuggerRoot();
    if (!_monitor) {
        Debug::LogError(Format("The ad status monitor cannot be loaded from \"{0}\"", K_DEBUGGER_ROOT));
        return;
    }
    // This text stands until the first recorded event replaces it.
    _monitor->OnUpdateInfo("ads is on loading...");
    _monitor->SetActive(false);
    _monitor->OnEnableHandler = {this, &AdStatusPresenter::OnMonitorEnableEvent};
    _monitor->OnClickHandler = {this, &AdStatusPresenter::OnMonitorClickEvent};
    // Attaching comes last because hiding the view, once its handler is set, detaches the
    // callbacks: a SetActive(false) below this point would stop the recording. Removing first
    // keeps a second Init from attaching a handler twice and so recording an event twice.
    RemoveCallbacks();
    AddCallbacks();
}

Ref<AdStatusMonitorView> AdStatusPresenter::LoadDebuggerRoot() {
    const Ref<SceneObject> root = Scene::InstantiateResource(K_DEBUGGER_ROOT);
    if (!root) {
        return {};
    }
    root->SetName("__debugger__");
    const Ref<SceneObject> monitor = root->Find("root/ads_status_monitor");
    // A resource without that child, or a child without the component, gives null, which Init
    // reports as a failed load.
    return monitor ? monitor->GetComponent<AdStatusMonitorView>() : nullptr;
}

void AdStatusPresenter::SetMonitorActive(bool active) {
    if (_monitor) {
        _monitor->SetActive(active);
    }
}

// Detaches in both cases. The first time the view is shown after Init the callbacks are still
// attached, and adding them again would double the records.
void AdStatusPresenter::OnMonitorEnableEvent(bool enabled) {
    RemoveCallbacks();
    if (enabled) {
        AddCallbacks();
    }
}

void AdStatusPresenter::AddCallbacks() {
    ForEachCallback([this](auto& event, auto handler) { event.Add({this, handler}); });
}

// Must pass the same pair of object and member function as AddCallbacks, since that pair is what
// identifies a subscription.
void AdStatusPresenter::RemoveCallbacks() {
    ForEachCallback([this](auto& event, auto handler) { event.Remove({this, handler}); });
}

// One list of events serves both attaching and detaching, so an event added here is covered by
// both. The event's arguments do not tell the ad type, hence a separate handler instance for each
// type. Without a mediation service just the start-load events are handled.
template <class Change>
void AdStatusPresenter::ForEachCallback(const Change& change) {
    ADService& service = ADService::Instance();
    change(service.OnBannerStartLoad, &AdStatusPresenter::OnStartLoad<AdType::Banner>);
    change(service.OnInterstitialStartLoad, &AdStatusPresenter::OnStartLoad<AdType::Interstitial>);
    change(service.OnRewardedStartLoad, &AdStatusPresenter::OnStartLoad<AdType::Rewarded>);
    if (auto* mediation = Services::Find<IMediation>()) {
        ForEachMediationCallback<AdType::Banner>(mediation->Banner, change);
        ForEachMediationCallback<AdType::Interstitial>(mediation->Interstitial, change);
        ForEachMediationCallback<AdType::Rewarded>(mediation->Rewarded, change);
    }
}

template <AdType Type, class Callbacks, class Change>
void AdStatusPresenter::ForEachMediationCallback(Callbacks& callbacks, const Change& change) {
    change(callbacks.Loaded, &AdStatusPresenter::OnAdEvent<Type, AdStatusType::Loaded>);
    change(callbacks.LoadFailed, &AdStatusPresenter::OnLoadFailed<Type>);
    change(callbacks.RevenuePaid, &AdStatusPresenter::OnAdEvent<Type, AdStatusType::Paid>);
    change(callbacks.Clicked, &AdStatusPresenter::OnAdEvent<Type, AdStatusType::Clicked>);
    // Discarded at compile time for banners, so the banner callbacks need not have these two
    // members.
    if constexpr (Type != AdType::Banner) {
        change(callbacks.DisplayFailed, &AdStatusPresenter::OnDisplayFailed<Type>);
        change(callbacks.Hidden, &AdStatusPresenter::OnAdEvent<Type, AdStatusType::Closed>);
    }
}

template <AdType Type>
void AdStatusPresenter::OnStartLoad(const std::string& unit) {
    AddInfo({.adUnitId = unit, .adType = Type, .status = AdStatusType::Loading});
}

// The revenue is kept for a paid event and is 0 for the others. An empty network name stays empty
// for a loaded ad and becomes "unknown" for the other statuses.
template <AdType Type, AdStatusType Status>
void AdStatusPresenter::OnAdEvent(const std::string& /*unit*/, const AdInfo& ad) {
    AddInfo({
        .adType = Type,
        .status = Status,
        .network = Status == AdStatusType::Loaded ? ad.networkName : NetworkOf(ad),
        .revenue = Status == AdStatusType::Paid ? ad.revenue : 0,
        .waterfall = ad.waterfall.name,
        .format = ad.format,
    });
}

// A failed load comes without an AdInfo, so the network is the word "error" and the format is the
// short name, such as "IADS" for an interstitial.
template <AdType Type>
void AdStatusPresenter::OnLoadFailed(const std::string& /*unit*/, const AdErrorInfo& error) {
    AddInfo({
        .adType = Type,
        .status = AdStatusType::LoadFailed,
        .info = FailureMessage(error),
        .network = "error",
        .waterfall = error.waterfall.name,
        .format = std::string(ShortName(Type)),
    });
}

template <AdType Type>
void AdStatusPresenter::OnDisplayFailed(const std::string& /*unit*/, const AdErrorInfo& error,
                                        const AdInfo& ad) {
    AddInfo({
        .adType = Type,
        .status = AdStatusType::DisplayFailed,
        .info = FailureMessage(error),
        .network = NetworkOf(ad),
        .waterfall = error.waterfall.name,
        .format = ad.format,
    });
}

// Returns a pointer to the member, not the queue itself, so that the const Infos and the modifying
// AddInfo can share one lookup. The order must follow AdType, as in ShortName.
AdStatusPresenter::Queue AdStatusPresenter::*AdStatusPresenter::QueueOf(AdType type) {
    constexpr std::array Queues{&AdStatusPresenter::_bannerInfos, &AdStatusPresenter::_interInfos,
                                &AdStatusPresenter::_rewardInfos};
    return Queues.at(static_cast<std::size_t>(type));
}

void AdStatusPresenter::AddInfo(AdStatusInfo info) {
    info.date = Clock::LocalNow();
    Queue& infos = this->*QueueOf(info.adType);
    // The oldest record leaves before the new one enters, which keeps the queue from growing
    // beyond MaxInfoCount.
    if (infos.size() >= AdStatusConsts::MaxInfoCount) {
        infos.pop_front();
    }
    if (info.adType == AdType::Banner) {
        Debug::Log(info.ToLogString());
    }
    // The record is moved away here, so whatever reads it, such as the log call above, has to come
    // earlier.
    infos.push_back(std::move(info));

    _model.monitorInfo = CreateMonitorInfo();
    // A view that was never shown goes with its scene without a word.
    if (_monitor) {
        _monitor->OnUpdateInfo(_model.monitorInfo);
    }
}

// Until the service is initialized, one red line replaces the whole text, while the stored records
// stay untouched. Afterwards each type shows its newest record only; with no rewarded record, for
// instance, the last entry is "RADS: " and a red "not ready".
std::string AdStatusPresenter::CreateMonitorInfo() const {
    if (!ADService::Instance().IsInitialized()) {
        return Red("AdService not initialized...");
    }
    std::string text;
    for (const AdType type : {AdType::Banner, AdType::Interstitial, AdType::Rewarded}) {
        const Queue& infos = Infos(type);
        text +=
            Format("{0}: {1}\n", ShortName(type), infos.empty() ? Red("not ready") : Describe(infos.back()));
    }
    return text;
}

// The format takes the colour first and the content second: "loaded" with "00FF00" gives
// "<color=#00FF00>loaded</color>".
std::string AdStatusPresenter::ColoredText(std::string_view content, std::string_view hexColor) {
    return Format("<color=#{0}>{1}</color>", hexColor, content);
}

} // namespace Kivo
