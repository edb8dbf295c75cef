#pragma once

#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>

#include "platform/engine/data/json.h"

namespace Kivo {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

inline constexpr Quaternion NoRotation{1, 0, 0, 0};

/// These read an array of the coordinates.
void ReadJson(const Json& json, Vector2& vector);
void ReadJson(const Json& json, Vector3& vector);

} // namespace Kivo
