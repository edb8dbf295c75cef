#pragma once

#include <atomic>

#include "desktop/standins/stand_in.h"
#include "platform/services/facebook.h"

namespace Kivo {

/// Stand-in for the Facebook SDK, which only journals. Its setting under "facebook" is the reply "init": a
/// start that fails still calls its handler, and leaves the SDK uninitialised.
class FacebookStandIn final : public StandIn, public IFacebook {
public:
    FacebookStandIn() : StandIn("facebook") {}

    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
    bool IsInitialized() const override { return _initialized; }
    void ActivateApp() override;
    void SetAdvertiserIdCollectionEnabled(bool enabled) override;
    void SetAutoLogAppEventsEnabled(bool enabled) override;
    void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                     const ValueMap& parameters) override;
    void LogPurchase(float amount, std::string_view currency, const ValueMap& parameters) override;

private:
    std::atomic<bool> _initialized{false};
};

} // namespace Kivo
