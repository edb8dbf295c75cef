#pragma once

#include "platform/engine/scene/component.h"
#include "platform/engine/ui/pointer_handlers.h"

namespace Kivo {

/// Base of the components that place their object's active children, whose anchors then do not count.
///
/// A child's size is its `sizeDelta`. Where that is 0, it is what the child's own group or text needs.
/// Room that is left along the group's direction is shared out by the children's `flexible` weights.
class LayoutGroup : public Component {
public:
    static void Describe(TypeBuilder<LayoutGroup>& type);

    /// Left and right, then top and bottom.
    Vector2 padding{0, 0};
    float spacing = 0;
    /// Makes an object that is placed by its anchors as high as its children need.
    bool fitHeight = false;
};

/// Left to right, going on in a new line when a child does not fit. Children are centred in their line's
/// height; one that needs no height fills it.
class RowLayout final : public LayoutGroup {
public:
    static void Describe(TypeBuilder<RowLayout>& type);
};

/// Top to bottom. A child without a width of its own fills the column's; any other is centred.
class ColumnLayout final : public LayoutGroup {
public:
    static void Describe(TypeBuilder<ColumnLayout>& type);
};

/// Clips the children of its object's group to the object, and lets dragging and the wheel move them up and
/// down. In a column it needs no height, so give it one or make it flexible.
class ScrollView final : public Component, public IDragHandler {
public:
    /// How far the content is moved up, from 0 to Range.
    float Offset() const { return _offset; }
    void SetOffset(float offset);

    /// By how much the content is higher than the view. The layout pass sets it.
    float Range() const { return _range; }
    void SetRange(float range);

    void OnDrag(const Vector2& delta) override { SetOffset(_offset - delta.y); }

private:
    float _offset = 0;
    float _range = 0;
};

} // namespace Kivo
