/*
 * Keeps one monitor presenter in a shared slot and sets it up on whichever call comes first.
 */
#include "sdk/ads/status/ad_status.h"

#include <utility>

#include "platform/engine/core/slot.h"
#include "sdk/ads/status/ad_status_presenter.h"

namespace Kivo {
namespace {

struct State {
    AdStatusPresenter _adp;
    bool _inited = false;
};

} // namespace

void AdStatus::Install(const Ref<AdStatusMonitorView>& view, Listener<> onMonitorClicked) {
    State& state = Slot<State>();
    // The flag is set before Init runs, so a nested call cannot install twice. If a show or hide
    // comes first, it installs without a view, and a view or click listener given later is
    // ignored.
    if (!std::exchange(state._inited, true)) {
        state._adp.Init(view, std::move(onMonitorClicked));
    }
}

void AdStatus::ShowMonitor() {
    Install();
    Slot<State>()._adp.ShowMonitor();
}

void AdStatus::HideMonitor() {
    Install();
    Slot<State>()._adp.HideMonitor();
}

} // namespace Kivo
