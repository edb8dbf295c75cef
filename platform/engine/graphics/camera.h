#pragma once

#include <memory>

#include "platform/engine/graphics/color.h"
#include "platform/engine/graphics/render_target.h"
#include "platform/engine/scene/component.h"

namespace Kivo {

/// Takes pictures of the screen's widgets.
class Camera final : public Component {
public:
    static void Describe(TypeBuilder<Camera>& type);

    /// Draws into the target now. Without one it does nothing, since the host draws the screen itself.
    /// Not during OnGUI.
    void Render();

    Color backgroundColor{0, 0, 0, 1};
    std::shared_ptr<RenderTarget> target;
};

} // namespace Kivo
