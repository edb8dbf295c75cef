/*
 * Finds the current language's entry in the font resource and hands its font to a helper, choosing
 * the regular or the SDF font by the widget that the helper serves. The resource, the entry found
 * last and the rich-text fixer share one state slot. A forced call looks the language up afresh,
 * while an unforced one reuses the entry it has.
 */
#include "sdk/extras/text/localized_text_supporter.h"

#include <utility>

#include "platform/engine/core/slot.h"
#include "platform/engine/data/localization.h"
#include "platform/engine/scene/scene.h"
#include "sdk/extras/text/text_font_helper.h"

namespace Kivo {
namespace {

struct SupporterState {
    std::optional<FixFontAsset> _fixFontAsset;
    // Points into the items of _fixFontAsset, so it is valid only while that asset is neither
    // replaced nor changed.
    const FixFontInfo* _fixInfo = nullptr;
    std::shared_ptr<IHindiRichTextFixer> _hindiRichTextFixer = std::make_shared<DefaultRichTextFix>();
};

} // namespace

const FixFontAsset* LocalizedTextSupporter::FixFontAsset() {
    auto& asset = Slot<SupporterState>()._fixFontAsset;
    // A failed load is not remembered: the next call tries again. A loaded asset is kept for good.
    if (!asset) {
        asset = Kivo::FixFontAsset::Load();
    }
    return asset ? &*asset : nullptr;
}

const FixFontInfo* LocalizedTextSupporter::GetFixInfo(bool force) {
    auto& state = Slot<SupporterState>();
    if (force || !state._fixInfo) {
        const auto* asset = FixFontAsset();
        state._fixInfo = asset ? asset->Get(Localization::CurrentLanguageCode()) : nullptr;
    }
    return state._fixInfo;
}

bool LocalizedTextSupporter::Fix(TextFontHelper& helper, bool force) {
    const FixFontInfo* info = GetFixInfo(force);
    // Unforced, a language without an entry leaves the font as it is. Forced, the call goes on, so
    // that a switch from "hi" to such a language puts the original font back.
    if (!info && !force) {
        return false;
    }
    switch (helper.TextType()) {
        case TextFontHelper::UITextType: return helper.ApplyFont(info ? info->font : helper.originFont);
        case TextFontHelper::SdfTextType:
            return helper.ApplyFontAsset(info ? info->fontAsset : helper.originFontAsset);
        default: return false;
    }
}

void LocalizedTextSupporter::FixAll() {
    for (const Ref<TextFontHelper>& helper : Scene::FindComponents<TextFontHelper>()) {
        // A layout listener of an earlier widget may have destroyed it.
        if (helper) {
            Fix(*helper, true);
        }
    }
}

std::shared_ptr<IHindiRichTextFixer> LocalizedTextSupporter::HindiRichTextFixer() {
    return Slot<SupporterState>()._hindiRichTextFixer;
}

void LocalizedTextSupporter::SetHindiRichTextFixer(std::shared_ptr<IHindiRichTextFixer> fixer) {
    if (fixer) {
        Slot<SupporterState>()._hindiRichTextFixer = std::move(fixer);
    }
}

} // namespace Kivo
