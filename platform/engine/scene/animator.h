#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/data/json.h"
#include "platform/engine/scene/component.h"

namespace Kivo {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    /// A trigger is a boolean that stays true until it is consumed.
    std::variant<float, std::int32_t, bool> value;
};

/// Reads `{"name": "speed", "type": "Float"}`. The value starts at 0 or false.
void ReadJson(const Json& json, AnimatorParameter& parameter);

/// The parameters that steer an object's animation. The engine plays none itself; whatever animates the
/// object reads them. Naming a parameter that it lacks, or that has another type, is a warning.
class Animator final : public Component {
public:
    static void Describe(TypeBuilder<Animator>& type);

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, std::int32_t value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    /// Whether the trigger has fired since the last call.
    bool ConsumeTrigger(std::string_view name);

private:
    /// Returns the previous value.
    template <class T>
    T Exchange(std::string_view name, AnimatorParameterType type, T value);

    std::vector<AnimatorParameter> _parameters;
};

} // namespace Kivo
