/*
 * Keeps the tree of scene objects: creation, moves, activity, lookup by path and destruction. An
 * object is owned by the list it stands in, its parent's children or the scene's roots, while the
 * pointer up to the parent is raw, so a move means leaving one list and joining another. A change
 * of activity or parent ends in UpdateLiveness, which walks the whole subtree. Destroy hands the
 * ownership to the scene state, and from its start RequireOpen refuses new children, new
 * components and moves.
 */
#include "platform/engine/scene/scene_object.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/engine/core/slot.h"
#include "platform/engine/data/text.h"
#include "platform/engine/scene/layers.h"
#include "platform/engine/scene/scene_state.h"

namespace Kivo {

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<SceneObject>& parent) {
    if (parent) {
        parent->RequireOpen();
    }
    // The constructor is private, so std::make_shared could not reach it.
    const std::shared_ptr<SceneObject> object(new SceneObject());
    object->_name = std::move(name);
    // Siblings picks its list by _parent, so the parent must be set before the object joins one.
    object->_parent = parent.Get();
    object->Siblings().push_back(object);
    return object.get();
}

bool SceneObject::ActiveInHierarchy() const {
    // One inactive or dying ancestor is enough to make the object inactive, whatever its own flag
    // says.
    return _active && !_destroying && (!_parent || _parent->ActiveInHierarchy());
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(_active, active) != active) {
        UpdateLiveness();
    }
}

void SceneObject::MarkPersistent() {
    if (_parent) {
        _parent->MarkPersistent();
    } else {
        _persistent = true;
    }
}

void SceneObject::Destroy() {
    // The flag is set before anything else, so a callback that destroys the same object again
    // returns here.
    if (std::exchange(_destroying, true)) {
        return;
    }
    // With the flag set the whole subtree counts as inactive, and its components learn of that
    // before the first one is destroyed.
    UpdateLiveness();
    for (const auto& component : std::vector(_components)) {
        component->Destroy();
    }
    // A child's Destroy takes it out of _children, so the loop needs a copy.
    for (const auto& child : std::vector(_children)) {
        // A destroy call may have moved the child to safety.
        if (child->_parent == this) {
            child->Destroy();
        }
    }
    MarkDestroyed();
    Tasks::StopAll(*this);
    // The pointer that LeaveSiblings returns may be the last owner. Storing it keeps the object
    // alive past this call.
    Slot<Detail::SceneState>().destroyedObjects.push_back(LeaveSiblings());
}

void SceneObject::DestroyAfter(Seconds delay) {
    Tasks::Start(Detail::DestroyAfter(this, delay), this);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::Count) {
        throw std::out_of_range("There is no layer " + std::to_string(layer));
    }
    _layer = layer;
}

void SceneObject::SetParent(const Ref<SceneObject>& parent) {
    RequireOpen();
    if (parent) {
        parent->RequireOpen();
    }
    // The walk starts at the new parent itself, so an object cannot become its own parent either.
    // It runs before any change, and a throw leaves the tree as it was.
    for (const SceneObject* ancestor = parent.Get(); ancestor; ancestor = ancestor->_parent) {
        if (ancestor == this) {
            throw std::invalid_argument("\"" + _name + "\" cannot become its own descendant");
        }
    }
    // The object must leave while _parent still names the old list. Until it joins the new one,
    // this pointer owns it.
    auto self = LeaveSiblings();
    _parent = parent.Get();
    Siblings().push_back(std::move(self));
    UpdateLiveness();
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    return Detail::LiveHandles(_children);
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    const auto self =
        std::ranges::find_if(siblings, [this](const auto& sibling) { return sibling.get() == this; });
    return static_cast<int>(self - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    RequireOpen();
    auto self = LeaveSiblings();
    auto& siblings = Siblings();
    // The index counts without the object itself: in A, B, C, moving A to 1 gives B, A, C, and
    // moving it to 5 is clamped to 2 and gives B, C, A.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())),
                    std::move(self));
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
    SceneObject* object = this;
    // Among children of the same name the first one wins. A step above a root or to an unknown
    // name gives null and ends the walk.
    for (const std::string& step : Text::Split(path, '/')) {
        if (step == "..") {
            object = object->_parent;
        } else if (!step.empty()) {
            const auto child = std::ranges::find(object->_children, step, &SceneObject::_name);
            object = child == object->_children.end() ? nullptr : child->get();
        }
        if (!object) {
            break;
        }
    }
    return object;
}

Ref<Component> SceneObject::AddComponent(const std::shared_ptr<Component>& component) {
    // Attaching comes first so that the component has its owner during its create call.
    Attach(component);
    component->Create();
    component->UpdateLiveness();
    return component.get();
}

std::vector<Ref<Component>> SceneObject::Components() const {
    return Detail::LiveHandles(_components);
}

void SceneObject::RequireOpen() const {
    if (_destroying) {
        throw std::logic_error("\"" + _name + "\" is being destroyed");
    }
}

std::vector<std::shared_ptr<SceneObject>>& SceneObject::Siblings() const {
    return _parent ? _parent->_children : Slot<Detail::SceneState>().roots;
}

std::shared_ptr<SceneObject> SceneObject::LeaveSiblings() {
    // Ownership is taken before the erase, which could otherwise drop the last reference.
    auto self = std::static_pointer_cast<SceneObject>(shared_from_this());
    std::erase(Siblings(), self);
    return self;
}

void SceneObject::Attach(const std::shared_ptr<Component>& component) {
    RequireOpen();
    // All checks precede the changes, so a refused component is in neither list and has no owner.
    if (!component || component->_owner || component->IsDestroyed()) {
        throw std::invalid_argument("Only a new component can be added");
    }
    component->_owner = this;
    _components.push_back(component);
    Slot<Detail::SceneState>().components.push_back(component);
}

void SceneObject::UpdateLiveness() {
    // Both loops walk copies, so the calls may add or remove entries.
    for (const auto& component : std::vector(_components)) {
        component->UpdateLiveness();
    }
    for (const auto& child : std::vector(_children)) {
        child->UpdateLiveness();
    }
}

} // namespace Kivo
