#pragma once

#include "platform/engine/scene/component.h"
#include "platform/engine/ui/layout.h"

namespace Kivo {

/// Turns the host's one pointer into clicks, drags and scrolling. Main thread.
///
/// The pointer lands on the topmost object that has an Image or takes a gesture, and the gesture goes to the
/// nearest object from there upwards that takes it. An exception from a handler is logged.
class StandardInputModule final : public Component {
public:
    /// How far a pressed pointer moves, in pixels, before it drags.
    static constexpr float DragThreshold = 8;

    /// `layout` is what the user sees. Objects that have gone since it was made are skipped.
    void Press(const ScreenLayout& layout, const Vector2& position);
    void Move(const Vector2& position);
    void Release(const ScreenLayout& layout, const Vector2& position);
    /// Ends the gesture without a click.
    void Cancel();
    /// Moves the content of the scroll view at the position down by `distance` pixels.
    void Scroll(const ScreenLayout& layout, const Vector2& position, float distance);

    /// The component that a release in the same place would click.
    Ref<Component> Pressed() const { return _clickTarget; }

protected:
    void OnDisable() override { Cancel(); }

private:
    Ref<Component> _clickTarget;
    Ref<Component> _dragTarget;
    /// Where the pointer was pressed, and during a drag where it was last.
    Vector2 _position{0, 0};
    bool _dragging = false;
};

/// Makes the input module on its object the one that gets the pointer. Main thread.
class EventSystem final : public Component {
public:
    /// The oldest one that is active and enabled.
    static Ref<EventSystem> Current();

    /// Where the host sends the pointer: the module of the current event system, or else the engine's own, so
    /// that a scene needs neither. Valid until the end of the frame.
    static StandardInputModule& InputModule();
};

} // namespace Kivo
