/*
 * Binds a helper to its widgets, remembers their original fonts and applies the language's font
 * through LocalizedTextSupporter, which calls back into ApplyFont or ApplyFontAsset. Each time a
 * widget reports a dirty layout, its text is offered for Hindi conversion.
 */
#include "sdk/extras/text/text_font_helper.h"

#include "platform/engine/scene/type_registry.h"
#include "sdk/extras/text/localized_text_supporter.h"
#include "sdk/extras/text/text_extension.h"

namespace Kivo {

void TextFontHelper::Describe(TypeBuilder<TextFontHelper>& type) {
    type.Field("text", &TextFontHelper::text).Field("tmpText", &TextFontHelper::tmpText);
}

int TextFontHelper::TextType() const {
    if (text) {
        return UITextType;
    }
    return tmpText ? SdfTextType : NoTextType;
}

bool TextFontHelper::ApplyFont(const FontReference& font) {
    if (!font || !text) {
        return false;
    }
    text->SetFont(*font);
    return true;
}

bool TextFontHelper::ApplyFontAsset(const FontReference& fontAsset) {
    if (!fontAsset || !tmpText) {
        return false;
    }
    tmpText->SetFontAsset(*fontAsset);
    return true;
}

void TextFontHelper::FixFont(bool force) {
    if (force || !_fixSuccess) {
        // A failed attempt leaves the flag false, so the next OnEnable tries again. A forced call
        // overwrites the flag with its own result.
        _fixSuccess = LocalizedTextSupporter::Fix(*this, force);
    }
}

void TextFontHelper::OnCreate() {
    if (!text) {
        text = Owner()->GetComponent<UIText>();
    }
    if (text) {
        // Has to be read before FixFont runs below; otherwise the replacement would be recorded as
        // the original, and a later forced fix could not restore it.
        originFont = text->Font();
    }
    if (!tmpText) {
        tmpText = Owner()->GetComponent<SdfText>();
    }
    if (tmpText) {
        originFontAsset = tmpText->FontAsset();
    }

    FixFont();

    if (text) {
        text->LayoutDirty += {this, &TextFontHelper::OnTextLayoutDirty};
    }
    if (tmpText) {
        tmpText->LayoutDirty += {this, &TextFontHelper::OnTmpTextLayoutDirty};
    }
}

void TextFontHelper::OnDestroy() {
    // The widget may be gone before the helper, so each reference is tested before unsubscribing.
    if (text) {
        text->LayoutDirty -= {this, &TextFontHelper::OnTextLayoutDirty};
    }
    if (tmpText) {
        tmpText->LayoutDirty -= {this, &TextFontHelper::OnTmpTextLayoutDirty};
    }
}

void TextFontHelper::OnTextLayoutDirty() {
    TextExtension::FixHindiText(text);
}

void TextFontHelper::OnTmpTextLayoutDirty() {
    TextExtension::FixHindiTmp(tmpText);
}

} // namespace Kivo
