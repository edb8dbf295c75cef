/*
 * Turns HTML colour texts into colours, a camera's view into a texture, a texture into a sprite
 * and a material into a transparent one. The helpers are independent, except that the ambient
 * light gets its colour from the text helper.
 */
#include "sdk/foundation/utilities/shortcuts/graphics_extensions.h"

#include <stdexcept>

#include "platform/engine/graphics/lighting.h"

namespace Kivo {
namespace {

constexpr Color Black{0, 0, 0, 1};

constexpr float TransparentMode = 3;
constexpr std::int32_t SourceAlpha = 5;
constexpr std::int32_t OneMinusSourceAlpha = 10;
constexpr int TransparentQueue = 3000;

/// While it lasts, the camera draws into a new target of the screen's size, and that is the active one.
class TemporaryTarget {
public:
    explicit TemporaryTarget(Camera& camera) : _camera(camera) {
        camera.target = std::make_shared<RenderTarget>(Screen::Width(), Screen::Height());
        RenderTarget::SetActive(camera.target);
    }
    // The destructor of a copy would clear the target while the first guard still needs it.
    TemporaryTarget(const TemporaryTarget&) = delete;
    TemporaryTarget& operator=(const TemporaryTarget&) = delete;

    ~TemporaryTarget() {
        // Clears both instead of putting back what was set before.
        _camera.target = nullptr;
        RenderTarget::SetActive(nullptr);
    }

private:
    Camera& _camera;
};

} // namespace

Color ColorExtension::HtmlStringToColor(std::string_view text) {
    return ParseHtmlColor(text).value_or(Black);
}

void LightmapExtension::SetAmbientLightHTMLStringColor(std::string_view text) {
    // A text that is no colour still replaces the current light, with black.
    Lighting::Current().ambientLight = ColorExtension::HtmlStringToColor(text);
}

std::shared_ptr<Texture> CameraExtension::CaptureCamera(const Ref<Camera>& camera, const Rect& rect) {
    // Has to come before Render and last until ReadPixels has read the active target. The guard is
    // destroyed after the result is made, or when an exception leaves the function.
    const TemporaryTarget target(*camera);
    camera->Render();
    return RenderTarget::ReadPixels(rect);
}

Sprite TextureExtensions::CreateSprite(const std::shared_ptr<Texture>& texture) {
    if (!texture) {
        throw std::invalid_argument("A sprite needs a texture");
    }
    // A 64 by 32 texture gives the rectangle 0, 0, 64, 32, and the pivot is a fraction of it, here
    // the point 32, 16.
    const Rect whole{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return {texture, whole, {0.5F, 0.5F}};
}

void MaterialExtension::SetStandardMaterialToTransparentMode(Material& material) {
    material.floats["_Mode"] = TransparentMode;
    material.integers["_SrcBlend"] = SourceAlpha;
    material.integers["_DstBlend"] = OneMinusSourceAlpha;
    material.integers["_ZWrite"] = 0;
    // Of these three keywords just _ALPHABLEND_ON is left set, whatever the material had before.
    material.keywords.erase("_ALPHATEST_ON");
    material.keywords.insert("_ALPHABLEND_ON");
    material.keywords.erase("_ALPHAPREMULTIPLY_ON");
    material.renderQueue = TransparentQueue;
}

} // namespace Kivo
