#include "sdk/facade/updaters/updater_list.h"

#include <algorithm>

#include "platform/engine/core/object.h"

namespace Kivo {

namespace {

constexpr std::size_t InitialCapacity = 20;

bool IsAbsent(const IUpdater* updater) {
    const auto* object = dynamic_cast<const Object*>(updater);
    return !updater || (object && object->IsDestroyed());
}

} // namespace

UpdaterList::UpdaterList() {
    _updaterRunningList.reserve(InitialCapacity);
    _updaterRemoveList.reserve(InitialCapacity);
}

void UpdaterList::AddUpdater(std::shared_ptr<IUpdater> updater) {
    _updaterRunningList.push_back(std::move(updater));
}

void UpdaterList::UpdateAllUpdates() {
    // By index and with a copy of the entry, because an updater may add to the list or replace it.
    std::size_t index = 0;
    while (index < _updaterRunningList.size()) {
        const std::shared_ptr<IUpdater> updater = _updaterRunningList[index];
        if (IsAbsent(updater.get())) {
            RemoveUpdater(updater);
            continue;
        }
        if (updater->State() == UpdaterState::Running) {
            updater->OnUpdate();
        } else if (updater->State() == UpdaterState::Kill) {
            _updaterRemoveList.push_back(updater);
        }
        ++index;
    }

    for (const auto& updater : _updaterRemoveList) {
        RemoveUpdater(updater);
    }
    _updaterRemoveList.clear();
}

void UpdaterList::RemoveUpdater(const std::shared_ptr<IUpdater>& updater) {
    const auto found = std::find(_updaterRunningList.begin(), _updaterRunningList.end(), updater);
    if (found != _updaterRunningList.end()) {
        _updaterRunningList.erase(found);
    }
}

} // namespace Kivo
