#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ui/layout.h"

/// The user of a screen that is never drawn: pointer input through the real layout and event system.
namespace Kivo::Testing::Finger {

/// A font whose every character is 8 pixels wide and 20 high.
FontMetrics FixedFont();
ScreenLayout LayOut();

/// Where the object is now. Throws std::runtime_error when it is not on the screen.
Rect RectOf(const Ref<SceneObject>& object);
/// The non-empty texts of the active widgets, in drawing order.
std::vector<std::string> Texts();
/// The object of the `skip + 1`th active widget with that text. Throws std::runtime_error when there is none.
Ref<SceneObject> FindText(std::string_view text, int skip = 0);

/// These press the middle of the object.
void Tap(const Ref<SceneObject>& object);
void Drag(const Ref<SceneObject>& object, const Vector2& by);

} // namespace Kivo::Testing::Finger
