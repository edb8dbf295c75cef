#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/animator.h"

/// Each setter has three forms. The plain one sets the parameter; the one with a list does so only when the
/// list holds the name; the "IfExists" one only when the animator has such a parameter. Main thread.
namespace Kivo::AnimatorExtension {

using KnownNames = std::span<const std::string>;

bool HasParameterOfType(const Ref<Animator>& animator, std::string_view name, AnimatorParameterType type);

/// Builds the list of known names.
void AddAnimatorParameterIfExists(const Ref<Animator>& animator, std::string_view name,
                                  AnimatorParameterType type, std::vector<std::string>& list);

void UpdateAnimatorBool(const Ref<Animator>& animator, std::string_view name, bool value);
void UpdateAnimatorBool(const Ref<Animator>& animator, std::string_view name, bool value, KnownNames list);
void UpdateAnimatorBoolIfExists(const Ref<Animator>& animator, std::string_view name, bool value);

void UpdateAnimatorFloat(const Ref<Animator>& animator, std::string_view name, float value);
void UpdateAnimatorFloat(const Ref<Animator>& animator, std::string_view name, float value, KnownNames list);
void UpdateAnimatorFloatIfExists(const Ref<Animator>& animator, std::string_view name, float value);

void UpdateAnimatorInteger(const Ref<Animator>& animator, std::string_view name, std::int32_t value);
void UpdateAnimatorInteger(const Ref<Animator>& animator, std::string_view name, std::int32_t value,
                           KnownNames list);
void UpdateAnimatorIntegerIfExists(const Ref<Animator>& animator, std::string_view name, std::int32_t value);

void UpdateAnimatorTrigger(const Ref<Animator>& animator, std::string_view name);
void UpdateAnimatorTrigger(const Ref<Animator>& animator, std::string_view name, KnownNames list);
void UpdateAnimatorTriggerIfExists(const Ref<Animator>& animator, std::string_view name);

/// The same as UpdateAnimatorTrigger.
void SetAnimatorTrigger(const Ref<Animator>& animator, std::string_view name);
void SetAnimatorTrigger(const Ref<Animator>& animator, std::string_view name, KnownNames list);
void SetAnimatorTriggerIfExists(const Ref<Animator>& animator, std::string_view name);

} // namespace Kivo::AnimatorExtension
