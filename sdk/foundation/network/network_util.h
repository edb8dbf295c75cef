#pragma once

#include "platform/engine/core/device.h"

namespace Kivo {

class NetworkUtil {
public:
    /// Whether the internet is reachable now, through any kind of connection. Any thread.
    static bool IsNetAvailable() { return Device::Reachability() != NetworkReachability::NotReachable; }
};

} // namespace Kivo
