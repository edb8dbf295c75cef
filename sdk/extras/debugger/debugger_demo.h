#pragma once

#include "platform/engine/scene/component.h"

namespace Kivo {

/// An example for game code: put it into a scene, and it opens the debug panel with a row of its own.
class DebuggerDemo final : public Component {
private:
    void OnStart() override;
};

} // namespace Kivo
