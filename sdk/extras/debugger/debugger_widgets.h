/*
 * Two thin wrappers over engine widgets. Text and colors are read from and written to the inner
 * parts directly, so there is no second copy to keep in step; only a label's alignment is stored
 * here too.
 */
#pragma once

#include <string>

#include "platform/engine/ui/widgets.h"
#include "sdk/ads/status/ui_component.h"

namespace Kivo {

/// A button of the debug panel, with its caption.
class VButton final : public UIComponent {
public:
    static void Describe(TypeBuilder<VButton>& type);

    const std::string& Label() const { return _label->Text(); }
    void SetLabel(std::string label) { _label->SetText(std::move(label)); }
    Kivo::Color Color() const { return _image->color; }
    void SetColor(const Kivo::Color& color) { _image->color = color; }
    Kivo::Color LabelColor() const { return _label->color; }
    void SetLabelColor(const Kivo::Color& color) { _label->color = color; }

    Listener<> OnClicked;

private:
    void OnCreated() override;
    // Looks up OnClicked at the moment of the click, so a handler assigned after creation, as
    // BuildButton does, still takes effect.
    void OnSelfClicked() { OnClicked(); }

    Ref<Image> _image;
    Ref<TextWidget> _label;
    Ref<Button> _button;
};

/// A text of the debug panel.
class VLabel final : public UIComponent {
public:
    static void Describe(TypeBuilder<VLabel>& type);

    const std::string& Text() const { return _label->Text(); }
    void SetText(std::string text) { _label->SetText(std::move(text)); }
    TextAnchor Align() const { return _align; }
    void SetAlign(TextAnchor align);
    Kivo::Color Color() const { return _label->color; }
    void SetColor(const Kivo::Color& color) { _label->color = color; }

private:
    Ref<TextWidget> _label;
    // Changed through SetAlign, which keeps the text widget in step.
    TextAnchor _align = TextAnchor::MiddleCenter;
};

} // namespace Kivo
