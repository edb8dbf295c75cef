/*
 * Writes animator parameters by name, with guards for an animator that may lack some of them. The
 * list forms compare the name with strings gathered beforehand, while the IfExists forms go
 * through the animator's own parameters on each call and also compare the type.
 * AddAnimatorParameterIfExists fills such a list, so it has to run before the list forms let a
 * name through.
 */
#include "sdk/foundation/utilities/shortcuts/animator_extension.h"

#include <algorithm>

namespace Kivo::AnimatorExtension {
namespace {

// Compares whole names, case included. An empty list holds nothing, so a write guarded by it is
// dropped.
bool Holds(KnownNames list, std::string_view name) {
    return std::ranges::find(list, name) != list.end();
}

} // namespace

bool HasParameterOfType(const Ref<Animator>& animator, std::string_view name, AnimatorParameterType type) {
    // The empty name is ruled out before the animator is touched, so it gives false even when the
    // animator is absent.
    return !name.empty() &&
           std::ranges::any_of(animator->Parameters(), [&](const AnimatorParameter& parameter) {
               // Both must match: a Float called "Speed" does not count when a Bool called "Speed"
               // is asked for.
               return parameter.name == name && parameter.type == type;
           });
}

void AddAnimatorParameterIfExists(const Ref<Animator>& animator, std::string_view name,
                                  AnimatorParameterType type, std::vector<std::string>& list) {
    if (HasParameterOfType(animator, name, type)) {
        // A name that is already in the list is added again. Appending can move the strings, so a
        // KnownNames view has to be made after the last addition.
        list.emplace_back(name);
    }
}

void UpdateAnimatorBool(const Ref<Animator>& animator, std::string_view name, bool value) {
    animator->SetBool(name, value);
}

void UpdateAnimatorBool(const Ref<Animator>& animator, std::string_view name, bool value, KnownNames list) {
    // The list keeps no types, so a name that was added as a Float passes here too and reaches
    // SetBool.
    if (Holds(list, name)) {
        animator->SetBool(name, value);
    }
}

void UpdateAnimatorBoolIfExists(const Ref<Animator>& animator, std::string_view name, bool value) {
    if (HasParameterOfType(animator, name, AnimatorParameterType::Bool)) {
        animator->SetBool(name, value);
    }
}

void UpdateAnimatorFloat(const Ref<Animator>& animator, std::string_view name, float value) {
    animator->SetFloat(name, value);
}

void UpdateAnimatorFloat(const Ref<Animator>& animator, std::string_view name, float value, KnownNames list) {
    if (Holds(list, name)) {
        animator->SetFloat(name, value);
    }
}

void UpdateAnimatorFloatIfExists(const Ref<Animator>& animator, std::string_view name, float value) {
    if (HasParameterOfType(animator, name, AnimatorParameterType::Float)) {
        animator->SetFloat(name, value);
    }
}

void UpdateAnimatorInteger(const Ref<Animator>& animator, std::string_view name, std::int32_t value) {
    animator->SetInteger(name, value);
}

void UpdateAnimatorInteger(const Ref<Animator>& animator, std::string_view name, std::int32_t value,
                           KnownNames list) {
    // A name outside the list ends the call without touching the animator.
    if (Holds(list, name)) {
        animator->SetInteger(name, value);
    }
}

void UpdateAnimatorIntegerIfExists(const Ref<Animator>& animator, std::string_view name, std::int32_t value) {
    if (HasParameterOfType(animator, name, AnimatorParameterType::Int)) {
        animator->SetInteger(name, value);
    }
}

void UpdateAnimatorTrigger(const Ref<Animator>& animator, std::string_view name) {
    animator->SetTrigger(name);
}

void UpdateAnimatorTrigger(const Ref<Animator>& animator, std::string_view name, KnownNames list) {
    if (Holds(list, name)) {
        animator->SetTrigger(name);
    }
}

void UpdateAnimatorTriggerIfExists(const Ref<Animator>& animator, std::string_view name) {
    if (HasParameterOfType(animator, name, AnimatorParameterType::Trigger)) {
        animator->SetTrigger(name);
    }
}

void SetAnimatorTrigger(const Ref<Animator>& animator, std::string_view name) {
    UpdateAnimatorTrigger(animator, name);
}

void SetAnimatorTrigger(const Ref<Animator>& animator, std::string_view name, KnownNames list) {
    UpdateAnimatorTrigger(animator, name, list);
}

void SetAnimatorTriggerIfExists(const Ref<Animator>& animator, std::string_view name) {
    UpdateAnimatorTriggerIfExists(animator, name);
}

} // namespace Kivo::AnimatorExtension
