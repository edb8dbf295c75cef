/*
 * Registers the groups' fields by name and keeps a scroll view's offset between 0 and its range.
 */
#include "platform/engine/ui/layout_group.h"

#include <algorithm>

#include "platform/engine/scene/type_registry.h"

namespace Kivo {

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
    type.Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("fitHeight", &LayoutGroup::fitHeight);
}

void RowLayout::Describe(TypeBuilder<RowLayout>& type) {
    type.Base<LayoutGroup>();
}

void ColumnLayout::Describe(TypeBuilder<ColumnLayout>& type) {
    type.Base<LayoutGroup>();
}

void ScrollView::SetOffset(float offset) {
    _offset = std::clamp(offset, 0.0F, _range);
}

void ScrollView::SetRange(float range) {
    _range = std::max(0.0F, range);
    // Clamps again, because the content may have become shorter: an offset of 250 becomes 200 when
    // the range drops to 200.
    SetOffset(_offset);
}

} // namespace Kivo
