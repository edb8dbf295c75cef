/*
 * Exposes the widgets' parts by name to the type registry, and wires the inner button's click.
 */
#include "sdk/extras/debugger/debugger_widgets.h"

#include "platform/engine/scene/type_registry.h"

namespace Kivo {

void VButton::Describe(TypeBuilder<VButton>& type) {
    type.Field("_image", &VButton::_image)
        .Field("_label", &VButton::_label)
        .Field("_button", &VButton::_button);
}

void VButton::OnCreated() {
    _button->Clicked += {this, &VButton::OnSelfClicked};
}

void VLabel::Describe(TypeBuilder<VLabel>& type) {
    type.Field("_label", &VLabel::_label).Field("_align", &VLabel::_align);
}

// Stores the value for Align and passes it on to the text that is drawn.
void VLabel::SetAlign(TextAnchor align) {
    _align = align;
    _label->alignment = align;
}

} // namespace Kivo
