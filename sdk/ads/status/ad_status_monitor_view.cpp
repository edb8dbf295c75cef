/*
 * Lets the monitor be dragged and clicked, makes it fully opaque on either, and returns it to its
 * resting opacity after a stay time.
 */
#include "sdk/ads/status/ad_status_monitor_view.h"

#include "platform/engine/scene/type_registry.h"
#include "sdk/ads/status/ad_status_info.h"

namespace Kivo {

void AdStatusMonitorView::Describe(TypeBuilder<AdStatusMonitorView>& type) {
    type.Field("_canvasGroup", &AdStatusMonitorView::_canvasGroup)
        .Field("_txtInfo", &AdStatusMonitorView::_txtInfo);
}

void AdStatusMonitorView::SetAlpha(float alpha) {
    if (_canvasGroup) {
        _canvasGroup->alpha = alpha;
    }
}

void AdStatusMonitorView::OnCreated() {
    SetAlpha(AdStatusConsts::MonitorStartAlpha);
}

void AdStatusMonitorView::OnBeginDrag() {
    SetAlpha(1);
    _isOnDraging = true;
}

void AdStatusMonitorView::OnDrag(const Vector2& delta) {
    // The movement is added with a z of 0, so the depth does not change.
    Owner()->SetLocalPosition(Owner()->LocalPosition() + Vector3(delta, 0));
}

void AdStatusMonitorView::OnEndDrag() {
    _isOnDraging = false;
    Activate();
}

void AdStatusMonitorView::OnPointerClick() {
    // A click that arrives before OnEndDrag has cleared the flag belongs to the drag and must not
    // reach the click handler.
    if (_isOnDraging) {
        return;
    }
    OnClickHandler();
    Activate();
}

void AdStatusMonitorView::Activate() {
    SetAlpha(1);
    // Stops the earlier countdown so that the latest use decides: after clicks at 0 and 3 seconds,
    // the opacity drops at 8 seconds, not at 5.
    _alphaReset.Stop();
    _alphaReset = StartTask(ResetAlphaLater());
}

Task AdStatusMonitorView::ResetAlphaLater() {
    // Real time, so that the monitor also fades over a game that is paused.
    co_await WaitForRealSeconds(AdStatusConsts::MonitorStayTime);
    SetAlpha(AdStatusConsts::MonitorStartAlpha);
}

} // namespace Kivo
