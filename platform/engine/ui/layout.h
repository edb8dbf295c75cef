#pragma once

#include <functional>
#include <vector>

#include "platform/engine/scene/scene_object.h"
#include "platform/engine/ui/text_layout.h"

namespace Kivo {

/// The host's answer to which font a text widget is drawn in.
using TextMeasurer = std::function<FontMetrics(const TextWidget&)>;

struct PlacedObject {
    Ref<SceneObject> object;
    Rect rect;
    /// The part of the screen in which the object can be seen and touched.
    Rect clip;
    /// The product of its own and its ancestors' canvas groups.
    float alpha = 1;
};

/// Every active object of every canvas, in drawing order.
using ScreenLayout = std::vector<PlacedObject>;

/// Places the widgets on the screen as they are now, and sets each RectTransform's `screenRect`. A canvas
/// below another one is part of that. Main thread.
ScreenLayout LayOutScreen(const TextMeasurer& measurer);

/// Lays the screen out and tells where the object is. One that is not shown is where its anchors would put
/// it or, in a row or column, where it was last placed. Main thread.
Rect LocateOnScreen(const SceneObject& object, const TextMeasurer& measurer);

/// The object's first `T` when that is active and enabled.
template <class T>
Ref<T> ActiveComponent(const SceneObject& object) {
    const Ref<T> component = object.GetComponent<T>();
    return component && component->IsActiveAndEnabled() ? component : Ref<T>();
}

} // namespace Kivo
