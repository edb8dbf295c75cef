/*
 * Keeps named, typed values in a list that is filled by binding the "parameters" field. The
 * setters and ConsumeTrigger go through Exchange, which searches the list for both name and type
 * and swaps the value in place.
 */
#include "platform/engine/scene/animator.h"

#include <utility>

#include "platform/engine/core/log.h"
#include "platform/engine/scene/type_builder.h"

namespace Kivo {

void ReadJson(const Json& json, AnimatorParameter& parameter) {
    std::string name;
    std::string type;
    ReadMember(json, "name", name);
    ReadMember(json, "type", type);
    if (type == "Float") {
        // The literal's type picks the variant's alternative. It must agree with the type beside
        // it, because Exchange relies on that in std::get, which throws on a mismatch.
        parameter = {name, AnimatorParameterType::Float, 0.0F};
    } else if (type == "Int") {
        parameter = {name, AnimatorParameterType::Int, 0};
    } else if (type == "Bool") {
        parameter = {name, AnimatorParameterType::Bool, false};
    } else if (type == "Trigger") {
        parameter = {name, AnimatorParameterType::Trigger, false};
    } else {
        throw JsonError("expected the type Float, Int, Bool or Trigger");
    }
}

template <class T>
T Animator::Exchange(std::string_view name, AnimatorParameterType type, T value) {
    for (AnimatorParameter& parameter : _parameters) {
        if (parameter.name == name && parameter.type == type) {
            return std::exchange(std::get<T>(parameter.value), value);
        }
    }
    Debug::LogWarning("The animator has no parameter \"" + std::string(name) + "\" of that type");
    // A zero value, so ConsumeTrigger reports an unknown trigger as not fired.
    return {};
}

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Field("parameters", &Animator::_parameters);
}

void Animator::SetFloat(std::string_view name, float value) {
    Exchange(name, AnimatorParameterType::Float, value);
}

void Animator::SetInteger(std::string_view name, std::int32_t value) {
    Exchange(name, AnimatorParameterType::Int, value);
}

void Animator::SetBool(std::string_view name, bool value) {
    Exchange(name, AnimatorParameterType::Bool, value);
}

void Animator::SetTrigger(std::string_view name) {
    Exchange(name, AnimatorParameterType::Trigger, true);
}

bool Animator::ConsumeTrigger(std::string_view name) {
    // Reads and resets in one step: after two SetTrigger calls, the first call here returns true
    // and the next false.
    return Exchange(name, AnimatorParameterType::Trigger, false);
}

} // namespace Kivo
