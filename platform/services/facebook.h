#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/data/value.h"

namespace Kivo {

/// The Facebook SDK. Any thread; it calls its handlers on the main thread.
class IFacebook {
public:
    virtual ~IFacebook() = default;

    /// `onInitComplete` comes whether or not the start succeeded. `onHideGame` says whether the game is
    /// visible, each time one of the SDK's own screens covers or uncovers it.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void ActivateApp() = 0;
    virtual void SetAdvertiserIdCollectionEnabled(bool enabled) = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;

    virtual void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                             const ValueMap& parameters) = 0;
    virtual void LogPurchase(float amount, std::string_view currency, const ValueMap& parameters) = 0;
};

} // namespace Kivo
