#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/services/mediation.h"
#include "sdk/ads/status/ad_status_info.h"
#include "sdk/ads/status/ad_status_monitor_view.h"

namespace Kivo {

/// Records the events of the ad service and the mediation, and shows the latest of each format in the view.
/// It records from Init until the view is first hidden, and from then on only while the view is visible.
///
/// Main thread. It must outlive the view and the last ad event.
class AdStatusPresenter {
public:
    using Queue = std::deque<AdStatusInfo>;

    AdStatusPresenter() = default;
    AdStatusPresenter(const AdStatusPresenter&) = delete;
    AdStatusPresenter& operator=(const AdStatusPresenter&) = delete;

    /// When it is given no view and cannot load one, it logs an error and stays idle.
    void Init(const Ref<AdStatusMonitorView>& view, Listener<> onMonitorClicked);
    void ShowMonitor() { SetMonitorActive(true); }
    void HideMonitor() { SetMonitorActive(false); }

    /// The last records of a format, oldest first.
    const Queue& Infos(AdType type) const { return this->*QueueOf(type); }

    std::string CreateMonitorInfo() const;
    static std::string ColoredText(std::string_view content, std::string_view hexColor = "000000");

private:
    static constexpr std::string_view K_DEBUGGER_ROOT = "ui/debugger_adstatus";

    static Ref<AdStatusMonitorView> LoadDebuggerRoot();
    void SetMonitorActive(bool active);
    void OnMonitorEnableEvent(bool enabled);
    void OnMonitorClickEvent() { _onMonitorClickedHandler(); }

    void AddCallbacks();
    void RemoveCallbacks();
    template <class Change>
    void ForEachCallback(const Change& change);
    template <AdType Type, class Callbacks, class Change>
    void ForEachMediationCallback(Callbacks& callbacks, const Change& change);

    template <AdType Type>
    void OnStartLoad(const std::string& unit);
    template <AdType Type, AdStatusType Status>
    void OnAdEvent(const std::string& unit, const AdInfo& ad);
    template <AdType Type>
    void OnLoadFailed(const std::string& unit, const AdErrorInfo& error);
    template <AdType Type>
    void OnDisplayFailed(const std::string& unit, const AdErrorInfo& error, const AdInfo& ad);

    static Queue AdStatusPresenter::*QueueOf(AdType type);
    void AddInfo(AdStatusInfo info);

    Queue _bannerInfos;
    Queue _interInfos;
    Queue _rewardInfos;
    Ref<AdStatusMonitorView> _monitor;
    AdStatusModel _model;
    Listener<> _onMonitorClickedHandler;
};

} // namespace Kivo
