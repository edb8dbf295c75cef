#pragma once

#include <concepts>

#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/widgets.h"

namespace Kivo::RectTransformExtension {

/// The rectangle's centre, measured from the pivot of `root`, and its size. Both lay the screen out first,
/// and also measure a widget that is not shown (see LocateOnScreen).
Vector2 GetPosInRootTrans(const Ref<RectTransform>& rect, const Ref<RectTransform>& root);
Vector2 GetWorldSize(const Ref<RectTransform>& rect);

Ref<RectTransform> AnchorPosX(Ref<RectTransform> rect, float x);
Ref<RectTransform> AnchorPosY(Ref<RectTransform> rect, float y);

/// These set the size delta.
Ref<RectTransform> SetSizeWidth(Ref<RectTransform> rect, float w);
Ref<RectTransform> SetSizeHeight(Ref<RectTransform> rect, float h);

} // namespace Kivo::RectTransformExtension

namespace Kivo::ToggleExtension {

void RegOnValueChangedEvent(const Ref<Toggle>& toggle, Listener<bool> handler);

} // namespace Kivo::ToggleExtension

namespace Kivo::ImageExtension {

Ref<Image> FillAmount(Ref<Image> image, float amount);

} // namespace Kivo::ImageExtension

namespace Kivo::GraphicExtension {

template <std::derived_from<Graphic> T>
Ref<T> ColorAlpha(Ref<T> graphic, float alpha) {
    graphic->color.a = alpha;
    return graphic;
}

} // namespace Kivo::GraphicExtension

namespace Kivo::BehaviourExtension {

template <std::derived_from<Component> T>
Ref<T> Enable(Ref<T> behaviour) {
    behaviour->SetEnabled(true);
    return behaviour;
}

template <std::derived_from<Component> T>
Ref<T> Disable(Ref<T> behaviour) {
    behaviour->SetEnabled(false);
    return behaviour;
}

} // namespace Kivo::BehaviourExtension

namespace Kivo::SelectableExtension {

template <std::derived_from<Selectable> T>
Ref<T> EnableInteract(Ref<T> selectable) {
    selectable->interactable = true;
    return selectable;
}

template <std::derived_from<Selectable> T>
Ref<T> DisableInteract(Ref<T> selectable) {
    selectable->interactable = false;
    return selectable;
}

} // namespace Kivo::SelectableExtension
