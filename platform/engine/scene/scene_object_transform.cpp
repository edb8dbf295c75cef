/*
 * Converts between local and world transforms by walking up the parents. Only local values are
 * stored, so a world value is computed anew on each read, and a world setter first takes the
 * parents' part off. Scale is applied first, then rotation, then translation, and the way back
 * undoes them in reverse.
 */
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/scene/scene_object.h"

namespace Kivo {
namespace {

/// A scale of 0 flattens an axis, and nothing can be recovered along it.
Vector3 Unscale(const Vector3& value, const Vector3& scale) {
    Vector3 result(0);
    for (int axis = 0; axis < Vector3::length(); ++axis) {
        result[axis] = scale[axis] == 0 ? 0 : value[axis] / scale[axis];
    }
    return result;
}

/// A direction in the object's space, turned and stretched into the world's.
Vector3 ToWorldVector(const SceneObject& object, const Vector3& vector) {
    const Vector3 inParent = object.LocalRotation() * (object.LocalScale() * vector);
    return object.Parent() ? ToWorldVector(*object.Parent(), inParent) : inParent;
}

Vector3 ToLocalPoint(const SceneObject& object, const Vector3& point) {
    // The outermost parent is undone first. Below a root at x = 10 with scale 2 and no rotation,
    // the world's x = 14 becomes (14 - 10) / 2 = 2.
    const Vector3 inParent = object.Parent() ? ToLocalPoint(*object.Parent(), point) : point;
    return Unscale(glm::inverse(object.LocalRotation()) * (inParent - object.LocalPosition()),
                   object.LocalScale());
}

} // namespace

void SceneObject::SetLocalRotation(const Quaternion& rotation) {
    _localRotation = glm::normalize(rotation);
}

Vector3 SceneObject::Position() const {
    return _parent ? _parent->Position() + ToWorldVector(*_parent, _localPosition) : _localPosition;
}

void SceneObject::SetPosition(const Vector3& position) {
    _localPosition = _parent ? ToLocalPoint(*_parent, position) : position;
}

Quaternion SceneObject::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void SceneObject::SetRotation(const Quaternion& rotation) {
    // The world rotation is parent times local, so the parent's inverse has to stand on the left.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

Vector3 SceneObject::LossyScale() const {
    const Quaternion rotation = Rotation();
    Vector3 scale(0);
    for (int axis = 0; axis < Vector3::length(); ++axis) {
        Vector3 unit(0);
        unit[axis] = 1;
        // Measures how far the stretched axis reaches along the turned one; any sideways part is
        // the skew that gets lost.
        scale[axis] = glm::dot(ToWorldVector(*this, unit), rotation * unit);
    }
    return scale;
}

void SceneObject::SetLossyScale(const Vector3& scale) {
    // With its own scale at 1, LossyScale yields just the parents' share. A wanted 6 under
    // unrotated parents that stretch by 3 then gives 2.
    _localScale = Vector3(1);
    _localScale = Unscale(scale, LossyScale());
}

} // namespace Kivo
