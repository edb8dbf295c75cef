#include "desktop/standins/firebase/dependencies_stand_in.h"

namespace Kivo {

Future<FirebaseDependencyStatus> FirebaseDependenciesStandIn::CheckAndFix() {
    Record("checkDependencies");
    return Answer("checkDependencies", [available = FlagSetting("available", true)] {
        return available ? FirebaseDependencyStatus::Available : FirebaseDependencyStatus::UnavailableOther;
    });
}

} // namespace Kivo
