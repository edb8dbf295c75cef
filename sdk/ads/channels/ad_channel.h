#pragma once

#include <string_view>

#include "platform/engine/core/event.h"

namespace Kivo {

/// A way to an ad network. Main thread.
class IAdChannel {
public:
    virtual ~IAdChannel() = default;

    virtual void Initialize(bool isDebug = false) = 0;
    virtual std::string_view Name() const = 0;
    virtual bool IsEnabled() const = 0;

    virtual void LoadBannerAD() = 0;
    virtual void LoadInterstitialAD() = 0;
    virtual void LoadRewardAD() = 0;
};

/// A channel whose loads end later. Its callbacks get (success, firstLoad).
class IAsyncRequestChannel {
public:
    using RequestOver = Listener<bool, bool>;

    virtual ~IAsyncRequestChannel() = default;

    RequestOver OnBannerRequestOver;
    RequestOver OnInterstitialRequestOver;
    RequestOver OnRewardRequestOver;
};

} // namespace Kivo
