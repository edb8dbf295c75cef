#pragma once

#include "desktop/standins/stand_in.h"
#include "platform/services/firebase/dependencies.h"

namespace Kivo {

/// Stand-in for Firebase's dependency check. Settings under "firebase": the reply "checkDependencies", and
/// "available" (true), which is what a check that ends finds.
class FirebaseDependenciesStandIn final : public StandIn, public IFirebaseDependencies {
public:
    FirebaseDependenciesStandIn() : StandIn("firebase") {}

    Future<FirebaseDependencyStatus> CheckAndFix() override;
};

} // namespace Kivo
