#include "platform/engine/graphics/camera.h"

#include "platform/engine/graphics/renderer.h"
#include "platform/engine/scene/type_registry.h"

namespace Kivo {

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("backgroundColor", &Camera::backgroundColor);
}

void Camera::Render() {
    if (target) {
        Renderer::Current().DrawImage(target->Image(), backgroundColor);
    }
}

} // namespace Kivo
