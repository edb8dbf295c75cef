#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/material.h"
#include "platform/engine/graphics/sprite.h"

namespace Kivo::ColorExtension {

inline constexpr Color White{1, 1, 1, 1};

/// Opaque black for a text that is no colour.
Color HtmlStringToColor(std::string_view text);

} // namespace Kivo::ColorExtension

namespace Kivo::LightmapExtension {

/// Opaque black for a text that is no colour.
void SetAmbientLightHTMLStringColor(std::string_view text);

} // namespace Kivo::LightmapExtension

namespace Kivo::CameraExtension {

/// An RGB picture of that part of the screen. Afterwards the camera has no target and none is active, also
/// when it throws std::out_of_range for a rectangle that leaves the screen.
std::shared_ptr<Texture> CaptureCamera(const Ref<Camera>& camera, const Rect& rect);

} // namespace Kivo::CameraExtension

namespace Kivo::TextureExtensions {

/// Over the whole texture, with the pivot at its centre.
Sprite CreateSprite(const std::shared_ptr<Texture>& texture);

} // namespace Kivo::TextureExtensions

namespace Kivo::MaterialExtension {

void SetStandardMaterialToTransparentMode(Material& material);

} // namespace Kivo::MaterialExtension
