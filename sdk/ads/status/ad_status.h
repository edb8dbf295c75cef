#pragma once

#include "sdk/ads/status/ad_status_monitor_view.h"

namespace Kivo {

/// The ad status monitor: a small debug view of the latest event of each ad format. Main thread.
class AdStatus {
public:
    /// Only the first call counts, and it hides the view. Without a view the monitor loads one of its own,
    /// which goes with the current scene.
    static void Install(const Ref<AdStatusMonitorView>& view = {}, Listener<> onMonitorClicked = {});

    /// These install the monitor first, if need be.
    static void ShowMonitor();
    static void HideMonitor();
};

} // namespace Kivo
