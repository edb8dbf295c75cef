/*
 * Holds the behaviour of the widgets behind their setters: fractions are clamped, and texts and
 * toggles notify listeners when a value really changes. Text, font and font asset share one path
 * that marks the layout dirty. The Describe methods register the fields by name, with shared ones
 * taken from a base type, and the last function registers the component types themselves.
 */
#include "platform/engine/ui/widgets.h"

#include <algorithm>
#include <array>

#include "platform/engine/scene/type_registry.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/rect_transform.h"

namespace Kivo {
namespace {

// Written so that NaN, which fails the comparison, becomes 0 as negative values do; 1.7 becomes 1.
float ToFraction(float value) {
    return value > 0 ? std::min(value, 1.0F) : 0;
}

} // namespace

void ReadJson(const Json& json, TextAnchor& anchor) {
    // The position in this list is cast to the enum value, and text placement derives row and
    // column from that value, so the order must stay in step with TextAnchor.
    constexpr std::array<std::string_view, 9> Names = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                       "LowerLeft",  "LowerCenter",  "LowerRight"};
    const auto name = std::ranges::find(Names, JsonText(json));
    // Throws before the anchor is written, so a wrong name leaves the old value in place.
    if (name == Names.end()) {
        throw JsonError("expected a text anchor such as \"MiddleLeft\"");
    }
    anchor = static_cast<TextAnchor>(name - Names.begin());
}

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("sortingOrder", &Canvas::sortingOrder);
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha);
}

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Field("color", &Graphic::color);
}

void Image::Describe(TypeBuilder<Image>& type) {
    type.Base<Graphic>().Field("cornerRadius", &Image::cornerRadius).Field("fillAmount", &Image::_fillAmount);
}

void Image::SetFillAmount(float amount) {
    _fillAmount = ToFraction(amount);
}

void TextWidget::Describe(TypeBuilder<TextWidget>& type) {
    type.Base<Graphic>()
        .Field("text", &TextWidget::_text)
        .Field("_shaped", &TextWidget::_shaped)
        .Field("fontSize", &TextWidget::fontSize)
        .Field("alignment", &TextWidget::alignment);
}

void TextWidget::SetText(std::string text) {
    // Has to come before the text is replaced, as it compares with the old one. Setting the text
    // that is already there keeps the flag; any other text clears it.
    _shaped = _shaped && text == _text;
    SetLayoutInput(_text, std::move(text));
}

void TextWidget::SetShapedText(std::string text) {
    _shaped = true;
    SetLayoutInput(_text, std::move(text));
}

void TextWidget::MarkLayoutDirty() {
    if (IsActiveAndEnabled()) {
        LayoutDirty.Invoke();
    }
}

// The input is one of the component's own strings. An equal value causes no event, and a new one
// is stored before the event, so listeners already read it.
void TextWidget::SetLayoutInput(std::string& input, std::string value) {
    if (input != value) {
        input = std::move(value);
        MarkLayoutDirty();
    }
}

void UIText::Describe(TypeBuilder<UIText>& type) {
    type.Base<TextWidget>().Field("font", &UIText::_font);
}

void UIText::SetFont(std::string font) {
    SetLayoutInput(_font, std::move(font));
}

void SdfText::Describe(TypeBuilder<SdfText>& type) {
    type.Base<TextWidget>().Field("fontAsset", &SdfText::_fontAsset);
}

void SdfText::SetFontAsset(std::string fontAsset) {
    SetLayoutInput(_fontAsset, std::move(fontAsset));
}

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.Field("interactable", &Selectable::interactable);
}

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Selectable>();
}

// The checks sit here, so a caller may pass on a click without asking first whether the button
// takes it.
void Button::Click() {
    if (interactable && IsActiveAndEnabled()) {
        Clicked.Invoke();
    }
}

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>().Field("isOn", &Toggle::_isOn).Field("graphic", &Toggle::graphic);
}

void Toggle::SetIsOn(bool isOn) {
    // The new state is stored before anything is told of it, so a listener that sets the same
    // value again causes no second event. The graphic is updated first and matches by the time
    // listeners run.
    if (std::exchange(_isOn, isOn) != isOn) {
        UpdateGraphic();
        ValueChanged.Invoke(isOn);
    }
}

void Toggle::OnPointerClick() {
    // Interactable holds back the pointer but not SetIsOn, so code can still switch a toggle that
    // the user cannot.
    if (interactable && IsActiveAndEnabled()) {
        SetIsOn(!_isOn);
    }
}

void Toggle::UpdateGraphic() {
    // The graphic is optional; a toggle without one just keeps its state.
    if (graphic) {
        graphic->SetEnabled(_isOn);
    }
}

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Field("value", &Slider::_value)
        .Field("trackColor", &Slider::trackColor)
        .Field("fillColor", &Slider::fillColor);
}

void Slider::SetValue(float value) {
    _value = ToFraction(value);
}

// Lists the concrete components. LayoutGroup, Graphic, TextWidget and Selectable are not added
// here; their fields come in through the Base calls of the types derived from them.
void RegisterWidgetTypes(Assembly& assembly) {
    assembly.Add<RectTransform>("RectTransform");
    assembly.Add<Canvas>("Canvas");
    assembly.Add<CanvasGroup>("CanvasGroup");
    assembly.Add<Image>("Image");
    assembly.Add<UIText>("UIText");
    assembly.Add<SdfText>("SdfText");
    assembly.Add<Button>("Button");
    assembly.Add<Toggle>("Toggle");
    assembly.Add<Slider>("Slider");
    assembly.Add<RowLayout>("RowLayout");
    assembly.Add<ColumnLayout>("ColumnLayout");
    assembly.Add<ScrollView>("ScrollView");
    assembly.Add<EventSystem>("EventSystem");
    assembly.Add<StandardInputModule>("StandardInputModule");
}

} // namespace Kivo
