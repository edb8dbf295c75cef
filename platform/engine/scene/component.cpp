/*
 * Moves a component through its life by flags, so that each change makes its virtual call once.
 * _live is derived from the other flags and the owner, and UpdateLiveness must run after any of
 * them changes.
 */
#include "platform/engine/scene/component.h"

#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/scene/scene_state.h"

namespace Kivo {

Ref<SceneObject> Component::Owner() const {
    return _owner;
}

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    UpdateLiveness();
}

void Component::Create() {
    if (!_destroying && !std::exchange(_created, true)) {
        RunLogged([this] { OnCreate(); });
    }
}

void Component::UpdateLiveness() {
    const bool live = _created && !_destroying && _enabled && _owner->ActiveInHierarchy();
    if (std::exchange(_live, live) != live) {
        RunLogged([this, live] { live ? OnEnable() : OnDisable(); });
    }
}

void Component::Destroy() {
    if (!_owner || std::exchange(_destroying, true)) {
        return;
    }
    // With _destroying already set this can only switch the component off, so OnDisable comes
    // before OnDestroy.
    UpdateLiveness();
    if (_created) {
        RunLogged([this] { OnDestroy(); });
    }
    MarkDestroyed();
    Tasks::StopAll(*this);
    // Drops the owner's reference; the scene's list still holds one until Scene::ReleaseDestroyed.
    std::erase_if(_owner->_components, [this](const auto& component) { return component.get() == this; });
    Slot<Detail::SceneState>().hasDestroyedComponents = true;
}

void Component::DestroyAfter(Seconds delay) {
    StartTask(Detail::DestroyAfter(this, delay));
}

} // namespace Kivo
