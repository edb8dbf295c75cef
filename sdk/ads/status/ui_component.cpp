/*
 * Places a view under its parent and fetches its RectTransform before OnCreated runs, so that
 * derived views can use their size there.
 */
#include "sdk/ads/status/ui_component.h"

#include "platform/engine/data/format.h"

namespace Kivo {

std::string UIComponent::ID() const {
    return Format("{0}", GID());
}

void UIComponent::SetParent(const Ref<SceneObject>& parent) {
    Owner()->SetParent(parent);
    Owner()->SetLocalPosition({0, 0, 0});
}

void UIComponent::OnCreate() {
    _rectTransform = Owner()->GetComponent<RectTransform>();
    OnCreated();
}

} // namespace Kivo
