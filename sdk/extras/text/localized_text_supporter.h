#pragma once

#include <memory>

#include "sdk/extras/text/fix_font_asset.h"
#include "sdk/extras/text/rich_text_fixer.h"

namespace Kivo {

class TextFontHelper;

/// Gives text widgets the font of the current language. Main thread; the pointers last as long as the app.
class LocalizedTextSupporter {
public:
    /// Null while the resource is missing, and then no language has an entry.
    static const Kivo::FixFontAsset* FixFontAsset();

    /// The current language's entry, or null. Unless forced, it keeps to an entry that was found once, even
    /// after the language has changed.
    static const FixFontInfo* GetFixInfo(bool force);

    /// Returns whether a font was set. When forced, a language without an entry restores the helper's
    /// original font.
    static bool Fix(TextFontHelper& helper, bool force);

    /// Makes every helper, active or not, follow the current language. Call it after changing the language.
    static void FixAll();

    /// A DefaultRichTextFix until another is set. Setting null is ignored.
    static std::shared_ptr<IHindiRichTextFixer> HindiRichTextFixer();
    static void SetHindiRichTextFixer(std::shared_ptr<IHindiRichTextFixer> fixer);
};

} // namespace Kivo
