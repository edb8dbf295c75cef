/*
 * Lays out the live screen with a font of fixed metrics and turns the result into lookups and
 * pointer gestures. Each lookup makes a new layout, so its answer holds only until the scene
 * changes. A gesture starts from the middle of such a lookup's rectangle and goes through the
 * event system's input module as press, moves and release.
 */
#include "tests/support/finger.h"

#include <stdexcept>

#include "platform/engine/ui/event_system.h"

namespace Kivo::Testing::Finger {

FontMetrics FixedFont() {
    return {20, [](char32_t) { return 8.0F; }};
}

ScreenLayout LayOut() {
    return LayOutScreen([](const TextWidget&) { return FixedFont(); });
}

Rect RectOf(const Ref<SceneObject>& object) {
    for (const PlacedObject& placed : LayOut()) {
        if (placed.object == object) {
            return placed.rect;
        }
    }
    throw std::runtime_error("The object is not on the screen");
}

std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const PlacedObject& placed : LayOut()) {
        if (const auto widget = ActiveComponent<TextWidget>(*placed.object);
            widget && !widget->Text().empty()) {
            texts.push_back(widget->Text());
        }
    }
    return texts;
}

Ref<SceneObject> FindText(std::string_view text, int skip) {
    for (const PlacedObject& placed : LayOut()) {
        const auto widget = ActiveComponent<TextWidget>(*placed.object);
        // The order of the conditions matters: `skip` counts down only on a matching text. With
        // skip = 1 the first match leaves 0 and the second is returned.
        if (widget && widget->Text() == text && skip-- == 0) {
            return placed.object;
        }
    }
    throw std::runtime_error("The screen does not show: " + std::string(text));
}

void Tap(const Ref<SceneObject>& object) {
    Drag(object, {0, 0});
}

void Drag(const Ref<SceneObject>& object, const Vector2& by) {
    const Rect rect = RectOf(object);
    const Vector2 from(rect.x + rect.width / 2, rect.y + rect.height / 2);
    // The release gets a layout of its own, as the press and moves may have changed the screen. An
    // object 100 by 40 at the origin, dragged by (30, 0), sees (50, 20), (65, 20) and (80, 20); a
    // tap stays at (50, 20).
    EventSystem::InputModule().Press(LayOut(), from);
    EventSystem::InputModule().Move(from + by / 2.0F);
    EventSystem::InputModule().Move(from + by);
    EventSystem::InputModule().Release(LayOut(), from + by);
}

} // namespace Kivo::Testing::Finger
