#pragma once

#include "desktop/window/fonts.h"
#include "platform/engine/ui/immediate_gui.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/layout_group.h"

namespace Kivo {

/// Draws one frame's widgets and immediate-mode calls into a draw list.
class Painter final : public ImmediateGui {
public:
    Painter(ImDrawList& list, Fonts& fonts) : _list(list), _fonts(fonts) {}

    /// The image of the `pressed` button is tinted.
    void DrawWidgets(const ScreenLayout& layout, const Ref<Component>& pressed);

    void SetScale(const Vector3& scale) override { _scale = scale; }
    /// The letters keep their proportions at any scale, and of a text that is too long the end shows.
    void TextArea(const Rect& area, std::string_view text) override;

private:
    void DrawImage(const PlacedObject& placed, const Image& image, const Ref<Component>& pressed);
    void DrawSlider(const PlacedObject& placed, const Slider& slider);
    void DrawScrollBar(const PlacedObject& placed, const ScrollView& view);
    void DrawText(const PlacedObject& placed, const TextWidget& text);

    void Fill(const Rect& rect, const Color& color, float alpha, float cornerRadius);
    void PushClip(const Rect& clip);

    ImDrawList& _list;
    Fonts& _fonts;
    Vector2 _scale{1, 1};
};

} // namespace Kivo
