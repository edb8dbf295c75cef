/*
 * Decides how a simulated ad load ends and builds the ad and error records that listeners get. The
 * reply setting is read first, then the unit and the network are checked, and the outcome goes out
 * through the caller's callbacks.
 */
#include "desktop/standins/ads/ad_source.h"

#include "platform/engine/core/device.h"

namespace Kivo {
namespace {

constexpr const char* WaterfallName = "Test Waterfall";

} // namespace

void AdSource::AnswerLoad(const std::string& unit, const AdCallbacks& callbacks,
                          const std::function<void()>& onFilled) const {
    const Reply reply = ReplyTo(_loadCall);
    if (reply == Reply::Silent) {
        return;
    }
    // A silent reply has already returned, so even an empty unit gets no error then.
    if (const auto error = LoadError(unit, reply)) {
        Raise(callbacks.LoadFailed, unit, *error);
        return;
    }
    // The owner notes the ad first, so a listener that shows it from within Loaded finds it ready.
    onFilled();
    Raise(callbacks.Loaded, unit, Ad(unit));
}

// The first match wins: an empty unit gives -3 even when offline, and being offline gives -2 even
// when the setting asks for a failure.
std::optional<AdErrorInfo> AdSource::LoadError(const std::string& unit, Reply reply) {
    if (unit.empty()) {
        return Error(-3, "No ad unit id");
    }
    if (Device::Reachability() == NetworkReachability::NotReachable) {
        return Error(-2, "No network");
    }
    if (reply != Reply::Ok) {
        return Error(204, "No fill");
    }
    return std::nullopt;
}

AdInfo AdSource::Ad(const std::string& unit, const std::string& placement) const {
    return {
        .adUnitId = unit,
        .format = _format,
        .networkName = "TestNetwork",
        .networkPlacement = "test_placement",
        .placement = placement,
        .creativeId = "test_creative",
        .revenue = NumberSetting("revenue", 0.004),
        .revenuePrecision = "exact",
        .waterfall = {WaterfallName, "TestNetwork: loaded"},
    };
}

AdErrorInfo AdSource::Error(std::int32_t code, const std::string& message) {
    const std::string answer = "TestNetwork: " + message;
    return {
        .code = code,
        .message = message,
        .mediatedNetworkErrorCode = code,
        .mediatedNetworkErrorMessage = message,
        .adLoadFailureInfo = answer,
        .waterfall = {WaterfallName, answer},
    };
}

} // namespace Kivo
