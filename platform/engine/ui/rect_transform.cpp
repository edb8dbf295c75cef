/*
 * Registers by name the fields that layout takes as input; screenRect is left out, being a result
 * that the layout pass writes.
 */
#include "platform/engine/ui/rect_transform.h"

#include "platform/engine/scene/type_registry.h"

namespace Kivo {

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("flexible", &RectTransform::flexible);
}

} // namespace Kivo
