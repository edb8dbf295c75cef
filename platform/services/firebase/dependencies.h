/*
 * Declares the check for whether Firebase can run here, answered through a future.
 */
#pragma once

#include <string_view>

#include "platform/engine/async/future.h"

namespace Kivo {

enum class FirebaseDependencyStatus { Available = 0, UnavailableOther = 7 };

constexpr std::string_view ToString(FirebaseDependencyStatus status) {
    // Every value but Available gives "UnavailableOther", even a number cast to the enum.
    return status == FirebaseDependencyStatus::Available ? "Available" : "UnavailableOther";
}

/// Says whether the device can run Firebase.
class IFirebaseDependencies {
public:
    virtual ~IFirebaseDependencies() = default;
    virtual Future<FirebaseDependencyStatus> CheckAndFix() = 0;
};

} // namespace Kivo
