#pragma once

#include <cstdint>

namespace Kivo {

enum class UpdaterState : std::int32_t {
    Prepare = 0, ///< registered, but not yet running
    Running = 1,
    Pause = 2,
    Kill = 3, ///< to be dropped
};

/// Per-frame work for KivoSDK::RegisterUpdater. An updater alone changes its state. Main thread.
class IUpdater {
public:
    virtual ~IUpdater() = default;

    virtual UpdaterState State() const = 0;
    /// Once, when it is registered.
    virtual void Start() = 0;
    /// Once in each frame in which the state is Running.
    virtual void OnUpdate() = 0;
};

} // namespace Kivo
