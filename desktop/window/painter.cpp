#include "desktop/window/painter.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

constexpr Color PressedTint{1, 1, 1, 0.25F};
constexpr float DisabledAlpha = 0.4F;

constexpr Color ScrollBarColor{1, 1, 1, 0.4F};
constexpr float ScrollBarWidth = 4;

constexpr Color TextAreaBackground{0, 0, 0, 0.6F};
constexpr Color TextAreaColor{1, 1, 1, 1};
constexpr float TextAreaFontSize = 12;
constexpr float TextAreaPadding = 4;

ImU32 ToPixel(const Color& color, float alpha) {
    return ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a * alpha});
}

ImVec2 TopLeft(const Rect& rect) {
    return {std::round(rect.x), std::round(rect.y)};
}

ImVec2 BottomRight(const Rect& rect) {
    return {std::round(rect.x + rect.width), std::round(rect.y + rect.height)};
}

bool IsScrolledOutOfSight(const PlacedObject& placed) {
    return placed.rect.y + placed.rect.height < placed.clip.y ||
           placed.rect.y > placed.clip.y + placed.clip.height;
}

} // namespace

void Painter::DrawWidgets(const ScreenLayout& layout, const Ref<Component>& pressed) {
    for (const PlacedObject& placed : layout) {
        if (IsScrolledOutOfSight(placed)) {
            continue;
        }
        PushClip(placed.clip);
        if (const auto image = ActiveComponent<Image>(*placed.object)) {
            DrawImage(placed, *image, pressed);
        }
        if (const auto slider = ActiveComponent<Slider>(*placed.object)) {
            DrawSlider(placed, *slider);
        }
        if (const auto view = ActiveComponent<ScrollView>(*placed.object)) {
            DrawScrollBar(placed, *view);
        }
        if (const auto text = ActiveComponent<TextWidget>(*placed.object)) {
            DrawText(placed, *text);
        }
        _list.PopClipRect();
    }
}

void Painter::TextArea(const Rect& area, std::string_view text) {
    const Rect box{area.x * _scale.x, area.y * _scale.y, area.width * _scale.x, area.height * _scale.y};
    const Rect inside{box.x + TextAreaPadding, box.y + TextAreaPadding, box.width - 2 * TextAreaPadding,
                      box.height - 2 * TextAreaPadding};
    Font& font = _fonts.Get("", TextAreaFontSize * std::max(_scale.x, _scale.y));
    const std::vector<TextSpan> spans{{std::string(text), TextAreaColor}};
    const bool fits = MeasureText(spans, font.Metrics(), inside.width).y <= inside.height;

    Fill(box, TextAreaBackground, 1, TextAreaPadding);
    PushClip(inside);
    for (const Glyph& glyph :
         PlaceText(spans, font.Metrics(), inside, fits ? TextAnchor::UpperLeft : TextAnchor::LowerLeft)) {
        font.Draw(_list, glyph, ToPixel(glyph.color, 1));
    }
    _list.PopClipRect();
}

void Painter::DrawImage(const PlacedObject& placed, const Image& image, const Ref<Component>& pressed) {
    const Ref<Button> button = placed.object->GetComponent<Button>();
    const bool disabled = button && !button->interactable;
    Rect filled = placed.rect;
    filled.width *= image.FillAmount();
    Fill(filled, image.color, placed.alpha * (disabled ? DisabledAlpha : 1), image.cornerRadius);
    if (button && !disabled && pressed.Get() == button.Get()) {
        Fill(placed.rect, PressedTint, placed.alpha, image.cornerRadius);
    }
}

void Painter::DrawSlider(const PlacedObject& placed, const Slider& slider) {
    Rect filled = placed.rect;
    filled.width *= slider.Value();
    Fill(placed.rect, slider.trackColor, placed.alpha, placed.rect.height / 2);
    Fill(filled, slider.fillColor, placed.alpha, placed.rect.height / 2);
}

void Painter::DrawScrollBar(const PlacedObject& placed, const ScrollView& view) {
    if (view.Range() <= 0) {
        return;
    }
    const Rect& rect = placed.rect;
    const float shown = rect.height / (rect.height + view.Range());
    Fill({rect.x + rect.width - ScrollBarWidth, rect.y + view.Offset() * shown, ScrollBarWidth,
          rect.height * shown},
         ScrollBarColor, placed.alpha, ScrollBarWidth / 2);
}

void Painter::DrawText(const PlacedObject& placed, const TextWidget& text) {
    Font& font = _fonts.Of(text);
    const std::vector<TextSpan> spans = ParseColorMarkup(text.Text(), text.color);
    for (const Glyph& glyph : PlaceText(spans, font.Metrics(), placed.rect, text.alignment)) {
        font.Draw(_list, glyph, ToPixel(glyph.color, placed.alpha));
    }
}

void Painter::Fill(const Rect& rect, const Color& color, float alpha, float cornerRadius) {
    if (rect.width > 0 && rect.height > 0) {
        _list.AddRectFilled(TopLeft(rect), BottomRight(rect), ToPixel(color, alpha), cornerRadius);
    }
}

void Painter::PushClip(const Rect& clip) {
    _list.PushClipRect(TopLeft(clip), BottomRight(clip), true);
}

} // namespace Kivo
