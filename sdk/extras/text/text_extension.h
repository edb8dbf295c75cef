#pragma once

#include "platform/engine/ui/widgets.h"

/// While the language is Hindi, that is after `Localization::SetCurrentLanguageCode("hi")`, these convert the
/// widget's text to the legacy font's glyphs. A text is converted once, however often they are called, and
/// an absent widget is ignored. Main thread.
namespace Kivo::TextExtension {

void FixHindiText(const Ref<UIText>& widget);
void FixHindiTmp(const Ref<SdfText>& widget);

} // namespace Kivo::TextExtension
