#pragma once

#include <memory>
#include <vector>

#include "sdk/facade/updaters/updater.h"

namespace Kivo {

/// The registered updaters, in the order of registration. Main thread.
class UpdaterList {
public:
    UpdaterList();

    /// One that is added twice runs twice.
    void AddUpdater(std::shared_ptr<IUpdater> updater);

    /// Updates the running ones, also those added meanwhile, and drops the killed ones and the destroyed
    /// components. An exception from an updater ends the walk and reaches the caller.
    void UpdateAllUpdates();

private:
    void RemoveUpdater(const std::shared_ptr<IUpdater>& updater);

    std::vector<std::shared_ptr<IUpdater>> _updaterRunningList;
    std::vector<std::shared_ptr<IUpdater>> _updaterRemoveList;
};

} // namespace Kivo
