#pragma once

#include <string>

#include "platform/services/android_bridge.h"

namespace Kivo {

struct OpenWrapApplicationInfo {
    std::string storeUrl;
};

/// The PubMatic OpenWrap SDK with its MAX adapter. Main thread.
class IOpenWrap {
public:
    virtual ~IOpenWrap() = default;

    virtual void SetApplicationInfo(const OpenWrapApplicationInfo& info) = 0;

    /// The local extra parameters that the adapter reads: two switches, and a time in whole seconds.
    virtual std::string EnableDebugModeKey() const = 0;
    virtual std::string EnableTestModeKey() const = 0;
    virtual std::string NetworkTimeoutKey() const = 0;
    /// The form in which the adapter takes the value of a local extra parameter.
    virtual AndroidValue ToPlatformObject(const Value& value) const = 0;
};

} // namespace Kivo
