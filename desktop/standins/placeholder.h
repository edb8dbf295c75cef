#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/device.h"
#include "platform/engine/scene/scene_object.h"

namespace Kivo {

struct PlaceholderButton {
    std::string label;
    std::function<void()> action;
};

/// Shows a text and a row of buttons above the game, where a phone would show a screen of its own. The panel
/// is a persistent scene object called `name` that covers `frame`, or the whole screen. A click destroys
/// it and then runs the button's action. Main thread.
Ref<SceneObject> ShowPlaceholder(std::string name, std::string text, std::vector<PlaceholderButton> buttons,
                                 std::optional<Rect> frame = {});

} // namespace Kivo
