#include "platform/engine/graphics/vectors.h"

#include "platform/engine/data/format.h"

namespace Kivo {
namespace {

std::vector<float> ReadCoordinates(const Json& json, std::size_t count) {
    std::vector<float> coordinates;
    ReadJson(json, coordinates);
    if (coordinates.size() != count) {
        throw JsonError(Format("expected {} coordinates", count));
    }
    return coordinates;
}

} // namespace

void ReadJson(const Json& json, Vector2& vector) {
    const auto coordinates = ReadCoordinates(json, 2);
    vector = {coordinates[0], coordinates[1]};
}

void ReadJson(const Json& json, Vector3& vector) {
    const auto coordinates = ReadCoordinates(json, 3);
    vector = {coordinates[0], coordinates[1], coordinates[2]};
}

} // namespace Kivo
