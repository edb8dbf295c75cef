/*
 * Shows a tab as a coloured button and reports clicks with the tab's name. OnCreated connects the
 * button, a click flips the selection and then calls OnClicked, and Refresh derives both colours
 * from `_selected` alone.
 */
#include "sdk/extras/debugger/ui_tab_item.h"

#include "platform/engine/data/format.h"
#include "platform/engine/scene/type_registry.h"
#include "sdk/foundation/helpers/global_vars.h"

namespace Kivo {
namespace {

constexpr Color CaptionOnLightGreen{0.03F, 0.08F, 0.1F, 1};
constexpr Color CaptionOnGray{1, 1, 1, 1};

} // namespace

void UITabItem::Describe(TypeBuilder<UITabItem>& type) {
    type.Field("_btn", &UITabItem::_btn);
}

void UITabItem::InitWithData(std::int64_t id, const std::string& label) {
    // The selection is not touched here, so a reused item keeps its old one until SetSelected is
    // called.
    SetGID(id);
    Owner()->SetName(Format("tab_{0}", id));
    _btn->Owner()->SetName("_btn");
    if (!label.empty()) {
        SetLabel(label);
    }
}

void UITabItem::SetLabel(const std::string& label) {
    _label = label;
    _btn->SetLabel(label);
}

void UITabItem::SetSelected(bool selected) {
    _selected = selected;
    Refresh();
}

void UITabItem::Refresh() {
    _btn->SetColor(_selected ? GlobalVars::Colors::LightGreen : GlobalVars::Colors::Gray);
    _btn->SetLabelColor(_selected ? CaptionOnLightGreen : CaptionOnGray);
}

void UITabItem::Dispose() {
    // Cleared before the item is handed back, so that its next use does not report to the former
    // listener. OnRecycle stays set.
    OnClicked = nullptr;
    OnRecycle(*this);
}

void UITabItem::OnCreated() {
    _btn->OnClicked = {this, &UITabItem::OnTabClickedEvent};
}

void UITabItem::OnTabClickedEvent() {
    SetSelected(!_selected);
    // A copy, because the handler rebuilds the tab bar and with it `_label`.
    OnClicked(std::string(_label));
    // The handler may have given this item to another tab, so the colours are taken again from the
    // present `_selected`.
    Refresh();
}

} // namespace Kivo
