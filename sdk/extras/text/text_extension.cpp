/*
 * Both entry points hand their widget to one routine, which converts its text and stores the
 * result as shaped text.
 */
#include "sdk/extras/text/text_extension.h"

#include "platform/engine/data/localization.h"
#include "sdk/extras/text/hindi_corrector.h"
#include "sdk/extras/text/localized_text_supporter.h"

namespace Kivo::TextExtension {
namespace {

constexpr std::string_view HindiCode = "hi";

void FixHindi(TextWidget* widget) {
    // The conversion must not run on its own output, so a widget that is already shaped is left
    // alone.
    if (!widget || Localization::CurrentLanguageCode() != HindiCode || widget->Text().empty() ||
        widget->IsShaped()) {
        return;
    }
    const auto fixer = LocalizedTextSupporter::HindiRichTextFixer();
    widget->SetShapedText(
        fixer->Fix(HindiCorrector::GetCorrectedHindiText(fixer->BeforeFix(widget->Text()))));
}

} // namespace

void FixHindiText(const Ref<UIText>& widget) {
    FixHindi(widget.Get());
}

void FixHindiTmp(const Ref<SdfText>& widget) {
    FixHindi(widget.Get());
}

} // namespace Kivo::TextExtension
