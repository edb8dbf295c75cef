#pragma once

#include "platform/engine/core/device.h"
#include "platform/engine/graphics/vectors.h"
#include "platform/engine/scene/component.h"

namespace Kivo {

/// The rectangle of a widget within its parent's, or within the screen. Pixels, with y growing downwards.
///
/// The anchors are fractions of the parent. The size is the span between them plus `sizeDelta`, and the
/// pivot, a fraction of the own size, lies `anchoredPosition` from the same fraction of that span. The
/// object's local position shifts the result. By default the rectangle fills its parent.
class RectTransform final : public Component {
public:
    static void Describe(TypeBuilder<RectTransform>& type);

    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{1, 1};
    Vector2 pivot{0.5F, 0.5F};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{0, 0};
    /// Its weight when a row or column shares out spare room (see LayoutGroup).
    float flexible = 0;

    /// Where the last layout pass put it.
    Rect screenRect;
};

} // namespace Kivo
