/*
 * Measures widgets as they lie on the screen and sets single fields of them. The measuring
 * functions share one layout call, which asks the current renderer for the size of texts. The
 * setters change the shared object and return the same reference, so that calls can be nested.
 */
#include "sdk/foundation/utilities/shortcuts/widget_extensions.h"

#include <utility>

#include "platform/engine/graphics/renderer.h"
#include "platform/engine/ui/layout.h"

namespace Kivo {
namespace {

Rect Locate(const Ref<RectTransform>& rect) {
    return LocateOnScreen(*rect->Owner(),
                          [](const TextWidget& text) { return Renderer::Current().Measure(text); });
}

Vector2 SizeOf(const Rect& rect) {
    return {rect.width, rect.height};
}

// The fraction counts from the x, y corner: in a rectangle at (100, 50) of 200 by 80, {0.5, 0.5}
// gives (200, 90).
Vector2 PointAt(const Rect& rect, const Vector2& fraction) {
    return Vector2(rect.x, rect.y) + fraction * SizeOf(rect);
}

} // namespace

Vector2 RectTransformExtension::GetPosInRootTrans(const Ref<RectTransform>& rect,
                                                  const Ref<RectTransform>& root) {
    // Zero means that the centre lies on the pivot of `root`, wherever `root` itself is on the
    // screen.
    return PointAt(Locate(rect), {0.5F, 0.5F}) - PointAt(Locate(root), root->pivot);
}

Vector2 RectTransformExtension::GetWorldSize(const Ref<RectTransform>& rect) {
    return SizeOf(Locate(rect));
}

Ref<RectTransform> RectTransformExtension::AnchorPosX(Ref<RectTransform> rect, float x) {
    rect->anchoredPosition.x = x;
    return rect;
}

Ref<RectTransform> RectTransformExtension::AnchorPosY(Ref<RectTransform> rect, float y) {
    rect->anchoredPosition.y = y;
    return rect;
}

Ref<RectTransform> RectTransformExtension::SetSizeWidth(Ref<RectTransform> rect, float w) {
    rect->sizeDelta.x = w;
    return rect;
}

Ref<RectTransform> RectTransformExtension::SetSizeHeight(Ref<RectTransform> rect, float h) {
    rect->sizeDelta.y = h;
    return rect;
}

void ToggleExtension::RegOnValueChangedEvent(const Ref<Toggle>& toggle, Listener<bool> handler) {
    toggle->ValueChanged += std::move(handler);
}

Ref<Image> ImageExtension::FillAmount(Ref<Image> image, float amount) {
    image->SetFillAmount(amount);
    return image;
}

} // namespace Kivo
