#pragma once

#include <string>

#include "platform/engine/scene/scene_object.h"
#include "platform/services/mediation.h"

/// What the mediation stand-in puts on screen. Each lies over the game and survives scene loads.
/// Main thread.
namespace Kivo::Placeholders {

/// Whether there is a display, and so a user who can answer.
bool CanShow();

/// The caller destroys the strip.
Ref<SceneObject> ShowBanner(BannerPosition position, Color background, const Listener<>& onClick);

/// The pane's close button destroys it.
Ref<SceneObject> ShowFullScreenAd(const std::string& caption, const Listener<>& onClick);
void SetCaption(const Ref<SceneObject>& pane, const std::string& caption);

} // namespace Kivo::Placeholders
