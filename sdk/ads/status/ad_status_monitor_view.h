#pragma once

#include <string>

#include "platform/engine/ui/pointer_handlers.h"
#include "platform/engine/ui/widgets.h"
#include "sdk/ads/status/ui_component.h"

namespace Kivo {

/// The monitor's box: it can be dragged and tapped, and turns translucent again a while after either.
class AdStatusMonitorView final : public UIComponent, public IClickHandler, public IDragHandler {
public:
    static void Describe(TypeBuilder<AdStatusMonitorView>& type);

    /// Without a canvas group it reads 0 and cannot be set.
    float Alpha() const { return _canvasGroup ? _canvasGroup->alpha : 0; }
    void SetAlpha(float alpha);

    void OnUpdateInfo(std::string text) { _txtInfo->SetText(std::move(text)); }

    void OnBeginDrag() override;
    void OnDrag(const Vector2& delta) override;
    void OnEndDrag() override;
    void OnPointerClick() override;

    Listener<> OnClickHandler;
    Listener<> OnDestryHandler;
    /// Whether the view has become active or inactive.
    Listener<bool> OnEnableHandler;

private:
    void OnCreated() override;
    void OnEnable() override { OnEnableHandler(true); }
    void OnDisable() override { OnEnableHandler(false); }
    void OnDestroy() override { OnDestryHandler(); }

    void Activate();
    Task ResetAlphaLater();

    Ref<CanvasGroup> _canvasGroup;
    Ref<TextWidget> _txtInfo;
    bool _isOnDraging = false;
    TaskHandle _alphaReset;
};

} // namespace Kivo
