#pragma once

#include <string_view>

#include "platform/engine/core/device.h"
#include "platform/engine/graphics/vectors.h"

namespace Kivo {

/// What a component draws on in its OnGUI call, above all widgets. The host implements it.
class ImmediateGui {
public:
    virtual ~ImmediateGui() = default;

    /// Scales what the component draws from here on. Each component starts at 1.
    virtual void SetScale(const Vector3& scale) = 0;
    virtual void TextArea(const Rect& area, std::string_view text) = 0;
};

} // namespace Kivo
