#pragma once

#include <string>

#include "platform/engine/core/event.h"
#include "platform/engine/data/json.h"
#include "platform/engine/graphics/color.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/ui/pointer_handlers.h"

/// Widgets are retained data: the host draws those below a Canvas, parents first and siblings in order,
/// each in the rectangle of its object's RectTransform. Main thread.
namespace Kivo {

class Assembly;

/// The root of a tree of widgets. A higher sorting order is drawn later, on top.
class Canvas final : public Component {
public:
    static void Describe(TypeBuilder<Canvas>& type);

    int sortingOrder = 0;
};

/// Fades the widgets of its object and of all descendants.
class CanvasGroup final : public Component {
public:
    static void Describe(TypeBuilder<CanvasGroup>& type);

    float alpha = 1;
};

/// Base of the widgets that have a colour.
class Graphic : public Component {
public:
    static void Describe(TypeBuilder<Graphic>& type);

    Color color{1, 1, 1, 1};
};

/// A filled rectangle. It keeps the pointer from what lies below it.
class Image final : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& type);

    /// The share of its width that is drawn, from the left.
    float FillAmount() const { return _fillAmount; }
    /// Kept between 0 and 1; NaN counts as 0.
    void SetFillAmount(float amount);

    float cornerRadius = 0;

private:
    float _fillAmount = 1;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Reads an enumerator's name.
void ReadJson(const Json& json, TextAnchor& anchor);

/// Base of the two text kinds. The text may hold `<color=#RRGGBB>...</color>` markup.
class TextWidget : public Graphic {
public:
    static void Describe(TypeBuilder<TextWidget>& type);

    const std::string& Text() const { return _text; }
    /// Marks the layout dirty when the text differs.
    void SetText(std::string text);

    /// Whether the text is already in the glyph order and encoding of its font. It stays so, in clones too,
    /// until another text is set.
    bool IsShaped() const { return _shaped; }
    void SetShapedText(std::string text);

    /// Raises LayoutDirty when the widget is active and enabled. Becoming so does too.
    void MarkLayoutDirty();
    Event<> LayoutDirty;

    float fontSize = 18;
    TextAnchor alignment = TextAnchor::MiddleCenter;

protected:
    void OnEnable() override { MarkLayoutDirty(); }
    void SetLayoutInput(std::string& input, std::string value);

private:
    std::string _text;
    bool _shaped = false;
};

class UIText final : public TextWidget {
public:
    static void Describe(TypeBuilder<UIText>& type);

    /// The name of a packed font resource; empty for the host's own font.
    const std::string& Font() const { return _font; }
    /// Marks the layout dirty when the font differs.
    void SetFont(std::string font);

private:
    std::string _font;
};

/// The signed-distance-field kind of text.
class SdfText final : public TextWidget {
public:
    static void Describe(TypeBuilder<SdfText>& type);

    /// The name of a packed font resource; empty for the host's own font.
    const std::string& FontAsset() const { return _fontAsset; }
    /// Marks the layout dirty when the font asset differs.
    void SetFontAsset(std::string fontAsset);

private:
    std::string _fontAsset;
};

/// Base of the widgets that the user operates.
class Selectable : public Component {
public:
    static void Describe(TypeBuilder<Selectable>& type);

    bool interactable = true;
};

/// Makes its object's rectangle clickable. An Image and a text give it its looks.
class Button final : public Selectable, public IClickHandler {
public:
    static void Describe(TypeBuilder<Button>& type);

    /// What a pointer click does: raises Clicked when the button is interactable, active and enabled.
    void Click();
    Event<> Clicked;

private:
    void OnPointerClick() override { Click(); }
};

/// A switch that a click on its object's rectangle flips.
class Toggle final : public Selectable, public IClickHandler {
public:
    static void Describe(TypeBuilder<Toggle>& type);

    bool IsOn() const { return _isOn; }
    /// Raises ValueChanged when the value differs.
    void SetIsOn(bool isOn);
    Event<bool> ValueChanged;

    /// The mark that is enabled while the toggle is on.
    Ref<Graphic> graphic;

protected:
    void OnEnable() override { UpdateGraphic(); }

private:
    void OnPointerClick() override;
    void UpdateGraphic();

    bool _isOn = false;
};

/// A bar that is filled from the left.
class Slider final : public Component {
public:
    static void Describe(TypeBuilder<Slider>& type);

    float Value() const { return _value; }
    /// Kept between 0 and 1; NaN counts as 0.
    void SetValue(float value);

    Color trackColor{1, 1, 1, 0.15F};
    Color fillColor{0.2F, 0.65F, 1, 1};

private:
    float _value = 0;
};

/// Adds the widgets to the engine's assembly.
void RegisterWidgetTypes(Assembly& assembly);

} // namespace Kivo
