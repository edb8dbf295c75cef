#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/data/value.h"
#include "sdk/foundation/runtime/scene_singleton.h"

namespace Kivo {

/// Starts the Facebook SDK and sends it app events. The instance belongs to the main thread; the static
/// operations are for any thread.
class FBService final : public SceneSingleton<FBService> {
public:
    static constexpr std::string_view Tag = "[FB]";

    static SceneSingletonAttribute Attribute();

    /// Only the first call counts. The callback comes also when the SDK has failed to start.
    void StartService(std::function<void()> onInitComplete);

    /// Whether the SDK is initialised. Logs an error when it is not.
    static bool IsAvailable();

    /// These send nothing unless IsAvailable.
    static void LogEvent(std::string_view eventName, std::optional<float> valueToSum = {},
                         const ValueMap& parameters = {});
    /// An empty currency is "USD".
    static void LogPurchase(float amount, std::string_view currency, const ValueMap& parameters = {});

private:
    void OnInitComplete();

    bool _isInitOnce = false;
    std::function<void()> _onInitComplete;
};

} // namespace Kivo
