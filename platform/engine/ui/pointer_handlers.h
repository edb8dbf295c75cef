#pragma once

#include "platform/engine/graphics/vectors.h"

/// A component implements these to get the pointer's gestures on its object and on the descendants that do
/// not take them themselves. A handler may destroy any object, its own too.
namespace Kivo {

class IClickHandler {
public:
    virtual ~IClickHandler() = default;

    /// The pointer was pressed and released on the object. When it dragged this same object meanwhile, the
    /// call comes before OnEndDrag; when it dragged another, there is no click.
    virtual void OnPointerClick() = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;

    virtual void OnBeginDrag() {}
    /// The deltas add up to the pointer's way since it was pressed.
    virtual void OnDrag(const Vector2& delta) = 0;
    virtual void OnEndDrag() {}
};

} // namespace Kivo
