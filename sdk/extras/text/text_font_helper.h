#pragma once

#include "platform/engine/ui/widgets.h"
#include "sdk/extras/text/fix_font_asset.h"

namespace Kivo {

/// Placed next to a text widget, it gives the widget the current language's font and converts its Hindi
/// texts. Destroying it does not restore the font.
class TextFontHelper final : public Component {
public:
    static constexpr int NoTextType = 0;
    static constexpr int UITextType = 1;
    static constexpr int SdfTextType = 2;

    static void Describe(TypeBuilder<TextFontHelper>& type);

    /// Which widget gets the font; `text` when there are both.
    int TextType() const;

    /// These return false, and change nothing, when the font or the widget is absent.
    bool ApplyFont(const FontReference& font);
    bool ApplyFontAsset(const FontReference& fontAsset);

    /// Unless forced, it does nothing once it has set a font.
    void FixFont(bool force = false);

    /// A widget that is not bound is taken from the helper's own object. The original fonts are those that
    /// the widgets had when the helper was created.
    Ref<UIText> text;
    FontReference originFont;
    Ref<SdfText> tmpText;
    FontReference originFontAsset;

protected:
    void OnCreate() override;
    void OnEnable() override { FixFont(); }
    void OnDestroy() override;

private:
    void OnTextLayoutDirty();
    void OnTmpTextLayoutDirty();

    bool _fixSuccess = false;
};

} // namespace Kivo
