#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/mediation.h"

namespace Kivo {

/// One network's test loads: each loads a unit past the ad service and shows it at once. While one is
/// loading, another of its format does nothing. It must live as long as the app. Main thread.
class DebugAdLoads {
public:
    using Toast = void (*)(std::string_view message);
    /// Local extra parameters, set on the unit before it loads.
    using Extras = std::vector<std::pair<std::string, AndroidValue>>;

    explicit DebugAdLoads(Toast toast) : _toast(toast) {}

    void LoadBanner(const std::string& unit, const Extras& extras = {});
    void LoadInterstitial(const std::string& unit, const Extras& extras = {});
    void LoadRewarded(const std::string& unit, const Extras& extras = {});

    /// What differs between the formats.
    struct Steps;

private:
    /// The handlers of a format's running load; absent while there is none.
    struct Handlers {
        Listener<const std::string&, const AdInfo&> onLoaded;
        Listener<const std::string&, const AdErrorInfo&> onFailed;
    };

    void Load(const Steps& steps, Handlers& handlers, const std::string& unit, const Extras& extras);
    void Subscribe(const Steps& steps, Handlers& handlers, const std::string& unit);
    static void Unsubscribe(const Steps& steps, Handlers& handlers);

    Toast _toast;
    Handlers _banner;
    Handlers _interstitial;
    Handlers _rewarded;
};

} // namespace Kivo
