/*
 * Reads and writes position, rotation and scale in chains of calls. For each property that can be
 * set, one overload hands a full value to the scene object, and the others build such a value and
 * end in that one. A setter for part of a vector reads the current vector, changes a copy and
 * writes it back whole, so nothing is kept here between calls. The handle is passed and returned
 * by value, yet refers to the same object throughout.
 */
#pragma once

#include <concepts>

#include "sdk/foundation/utilities/shortcuts/scene_target.h"

namespace Kivo::Detail {

// The member pointer picks the axis: (1, 2, 3) with &Vector3::y and 5 gives (1, 5, 3). The vector
// comes by value, so the caller's own stays as it was.
inline Vector3 WithCoordinate(Vector3 vector, float Vector3::*coordinate, float value) {
    vector.*coordinate = value;
    return vector;
}

} // namespace Kivo::Detail

/// Position, rotation and scale; without "Local" in the name, in the world's space. A setter keeps the
/// coordinates that it is not given, and one that takes a function applies it to the current coordinate.
namespace Kivo::TransformExtension {

// Local position

template <SceneTarget T>
Vector3 GetLocalPosition(const Ref<T>& target) {
    return ObjectOf(target).LocalPosition();
}

template <SceneTarget T>
Ref<T> LocalPosition(Ref<T> target, const Vector3& position) {
    ObjectOf(target).SetLocalPosition(position);
    return target;
}

template <SceneTarget T>
Ref<T> LocalPosition(Ref<T> target, float x, float y, float z) {
    return LocalPosition(target, Vector3(x, y, z));
}

// With two numbers z is read back and kept, so this is no shorthand for a z of 0.
template <SceneTarget T>
Ref<T> LocalPosition(Ref<T> target, float x, float y) {
    return LocalPosition(target, x, y, GetLocalPosition(target).z);
}

template <SceneTarget T>
Ref<T> LocalPositionX(Ref<T> target, float x) {
    return LocalPosition(target, Detail::WithCoordinate(GetLocalPosition(target), &Vector3::x, x));
}

template <SceneTarget T>
Ref<T> LocalPositionY(Ref<T> target, float y) {
    return LocalPosition(target, Detail::WithCoordinate(GetLocalPosition(target), &Vector3::y, y));
}

template <SceneTarget T>
Ref<T> LocalPositionZ(Ref<T> target, float z) {
    return LocalPosition(target, Detail::WithCoordinate(GetLocalPosition(target), &Vector3::z, z));
}

// Puts the target on its parent's origin, whereas PositionIdentity uses the world's.
template <SceneTarget T>
Ref<T> LocalPositionIdentity(Ref<T> target) {
    return LocalPosition(target, Vector3(0));
}

// World position

template <SceneTarget T>
Vector3 GetPosition(const Ref<T>& target) {
    return ObjectOf(target).Position();
}

template <SceneTarget T>
Ref<T> Position(Ref<T> target, const Vector3& position) {
    ObjectOf(target).SetPosition(position);
    return target;
}

template <SceneTarget T>
Ref<T> Position(Ref<T> target, float x, float y, float z) {
    return Position(target, Vector3(x, y, z));
}

template <SceneTarget T>
Ref<T> Position(Ref<T> target, float x, float y) {
    return Position(target, x, y, GetPosition(target).z);
}

// Under a rotated parent, a change of the world's x can alter more than one local coordinate.
// Under an unrotated parent of scale 1 at x = 10, PositionX(target, 4) gives a local x of -6.
template <SceneTarget T>
Ref<T> PositionX(Ref<T> target, float x) {
    return Position(target, Detail::WithCoordinate(GetPosition(target), &Vector3::x, x));
}

template <SceneTarget T>
Ref<T> PositionY(Ref<T> target, float y) {
    return Position(target, Detail::WithCoordinate(GetPosition(target), &Vector3::y, y));
}

template <SceneTarget T>
Ref<T> PositionZ(Ref<T> target, float z) {
    return Position(target, Detail::WithCoordinate(GetPosition(target), &Vector3::z, z));
}

// A number is not invocable, so PositionX(target, 5) still picks the overload that takes a float.
// With x at 2, a function that adds 1 leads to 3. The position is read again after f returns, so a
// change that f itself makes to y or z is kept.
template <SceneTarget T, std::invocable<float> Func>
Ref<T> PositionX(Ref<T> target, Func f) {
    return PositionX(target, f(GetPosition(target).x));
}

template <SceneTarget T, std::invocable<float> Func>
Ref<T> PositionY(Ref<T> target, Func f) {
    return PositionY(target, f(GetPosition(target).y));
}

template <SceneTarget T, std::invocable<float> Func>
Ref<T> PositionZ(Ref<T> target, Func f) {
    return PositionZ(target, f(GetPosition(target).z));
}

template <SceneTarget T>
Ref<T> PositionIdentity(Ref<T> target) {
    return Position(target, Vector3(0));
}

// Rotation

template <SceneTarget T>
Quaternion GetLocalRotation(const Ref<T>& target) {
    return ObjectOf(target).LocalRotation();
}

template <SceneTarget T>
Ref<T> LocalRotation(Ref<T> target, const Quaternion& rotation) {
    ObjectOf(target).SetLocalRotation(rotation);
    return target;
}

// Lines the target up with its parent, whatever way that one is turned.
template <SceneTarget T>
Ref<T> LocalRotationIdentity(Ref<T> target) {
    return LocalRotation(target, NoRotation);
}

template <SceneTarget T>
Quaternion GetRotation(const Ref<T>& target) {
    return ObjectOf(target).Rotation();
}

template <SceneTarget T>
Ref<T> Rotation(Ref<T> target, const Quaternion& rotation) {
    ObjectOf(target).SetRotation(rotation);
    return target;
}

// Lines the target up with the world, so under a rotated parent the local rotation ends up as the
// inverse of the parent's.
template <SceneTarget T>
Ref<T> RotationIdentity(Ref<T> target) {
    return Rotation(target, NoRotation);
}

// Scale

template <SceneTarget T>
Vector3 GetLocalScale(const Ref<T>& target) {
    return ObjectOf(target).LocalScale();
}

template <SceneTarget T>
Ref<T> LocalScale(Ref<T> target, const Vector3& scale) {
    ObjectOf(target).SetLocalScale(scale);
    return target;
}

// One number goes to all three axes: 2 gives (2, 2, 2). LocalScaleX, LocalScaleY and LocalScaleZ
// change a single one.
template <SceneTarget T>
Ref<T> LocalScale(Ref<T> target, float xyz) {
    return LocalScale(target, Vector3(xyz));
}

template <SceneTarget T>
Ref<T> LocalScale(Ref<T> target, float x, float y, float z) {
    return LocalScale(target, Vector3(x, y, z));
}

template <SceneTarget T>
Ref<T> LocalScale(Ref<T> target, float x, float y) {
    return LocalScale(target, x, y, GetLocalScale(target).z);
}

template <SceneTarget T>
Ref<T> LocalScaleX(Ref<T> target, float x) {
    return LocalScale(target, Detail::WithCoordinate(GetLocalScale(target), &Vector3::x, x));
}

template <SceneTarget T>
Ref<T> LocalScaleY(Ref<T> target, float y) {
    return LocalScale(target, Detail::WithCoordinate(GetLocalScale(target), &Vector3::y, y));
}

template <SceneTarget T>
Ref<T> LocalScaleZ(Ref<T> target, float z) {
    return LocalScale(target, Detail::WithCoordinate(GetLocalScale(target), &Vector3::z, z));
}

// 1 is neutral for a scale, as 0 is for a position; a scale of 0 would shrink the target to
// nothing.
template <SceneTarget T>
Ref<T> LocalScaleIdentity(Ref<T> target) {
    return LocalScale(target, Vector3(1));
}

/// The scale in the world, under four names.
template <SceneTarget T>
Vector3 GetLossyScale(const Ref<T>& target) {
    // The setters above write the local scale, so under a parent of scale 2 a local scale of 3 is
    // read here as 6.
    return ObjectOf(target).LossyScale();
}

template <SceneTarget T>
Vector3 GetGlobalScale(const Ref<T>& target) {
    return GetLossyScale(target);
}

template <SceneTarget T>
Vector3 GetScale(const Ref<T>& target) {
    return GetLossyScale(target);
}

template <SceneTarget T>
Vector3 GetWorldScale(const Ref<T>& target) {
    return GetLossyScale(target);
}

// All three

template <SceneTarget T>
Ref<T> LocalIdentity(Ref<T> target) {
    // The innermost call runs first and each hands the handle to the next. Afterwards the target
    // coincides with its parent's frame.
    return LocalScaleIdentity(LocalRotationIdentity(LocalPositionIdentity(target)));
}

/// The scale that becomes 1 is the local one.
template <SceneTarget T>
Ref<T> Identity(Ref<T> target) {
    // Position and rotation are reset in the world, but the size still follows the parents: under
    // one of scale 2, GetLossyScale gives 2 afterwards.
    return LocalScaleIdentity(RotationIdentity(PositionIdentity(target)));
}

} // namespace Kivo::TransformExtension
