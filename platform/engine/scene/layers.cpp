/*
 * Keeps the names in one array whose index is the layer number, so a search by name yields the
 * lowest layer among duplicates.
 */
#include "platform/engine/scene/layers.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "platform/engine/core/slot.h"

namespace Kivo {
namespace {

struct LayerState {
    std::array<std::string, Layers::Count> names{"Default"};
};

} // namespace

void Layers::SetName(int layer, std::string name) {
    Slot<LayerState>().names.at(layer) = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Slot<LayerState>().names;
    const auto found = std::ranges::find(names, name);
    // Unnamed layers hold empty strings, so without this check an empty name would match one.
    if (name.empty() || found == names.end()) {
        throw std::invalid_argument("No layer is named \"" + std::string(name) + "\"");
    }
    return static_cast<int>(found - names.begin());
}

} // namespace Kivo
