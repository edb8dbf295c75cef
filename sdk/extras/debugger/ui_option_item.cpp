/*
 * Fills, empties and recycles a displayed row. A row goes from InitWithData through SetContent,
 * SetClickable and AddChild to Dispose, which brings it back to a state that InitWithData can
 * start from.
 */
#include "sdk/extras/debugger/ui_option_item.h"

#include <utility>

#include "platform/engine/data/format.h"
#include "platform/engine/scene/type_registry.h"
#include "sdk/foundation/helpers/global_vars.h"

namespace Kivo {

void UIOptionItem::Describe(TypeBuilder<UIOptionItem>& type) {
    type.Field("_root", &UIOptionItem::_root)
        .Field("_label", &UIOptionItem::_label)
        .Field("_content", &UIOptionItem::_content)
        .Field("_bgImage", &UIOptionItem::_bgImage);
}

void UIOptionItem::InitWithData(std::int64_t id, const std::string& label) {
    SetGID(id);
    Owner()->SetName(Format("opt_{0}", id));
    // Only forgets the references; ClearChildren is what destroys the objects.
    _children.clear();
    if (label.empty()) {
        // Nothing here shows the label again. A reused row relies on the SetClickable(false) in
        // Dispose for that.
        _label->SetActive(false);
    } else {
        SetLabel(label);
    }
    _label->SetAlign(TextAnchor::MiddleLeft);
    _content->SetAlign(TextAnchor::MiddleLeft);
}

void UIOptionItem::SetContent(const std::string& content) {
    _content->SetText(content);
    _content->SetActive(!content.empty());
}

void UIOptionItem::SetClickable(bool clickable) {
    _clickable = clickable;
    _label->SetActive(!clickable);
    // Passing false shows the content even if SetContent hid it for being empty, so a later
    // SetContent has the last word.
    _content->SetActive(!clickable);
}

void UIOptionItem::ClearChildren() {
    // The list is emptied before the first Destroy, so `_children` holds no object that is being
    // destroyed.
    for (const Ref<SceneObject>& child : std::exchange(_children, {})) {
        if (child) {
            child->Destroy();
        }
    }
}

void UIOptionItem::Refresh() {
    // Stripes follow the position among siblings: index 0 is Gray, 1 is Gray2, 2 is Gray again. A
    // row that moves needs another Refresh.
    _bgImage->color = Owner()->SiblingIndex() % 2 == 0 ? GlobalVars::Colors::Gray : GlobalVars::Colors::Gray2;
}

void UIOptionItem::Dispose() {
    SetClickable(false);
    ClearChildren();
    // Comes last, because the handler may put the row to use again at once.
    OnRecycle(*this);
}

} // namespace Kivo
