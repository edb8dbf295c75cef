#include "desktop/standins/facebook_stand_in.h"

namespace Kivo {

void FacebookStandIn::Init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHideGame*/) {
    Record("init");
    const Reply reply = ReplyTo("init");
    if (reply == Reply::Silent) {
        return;
    }
    MainThread::Post([this, reply, handler = std::move(onInitComplete)] {
        _initialized = reply == Reply::Ok;
        handler();
    });
}

void FacebookStandIn::ActivateApp() {
    Record("activateApp");
}

void FacebookStandIn::SetAdvertiserIdCollectionEnabled(bool enabled) {
    Record("setAdvertiserIdCollectionEnabled", {{"enabled", enabled}});
}

void FacebookStandIn::SetAutoLogAppEventsEnabled(bool enabled) {
    Record("setAutoLogAppEventsEnabled", {{"enabled", enabled}});
}

void FacebookStandIn::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                                  const ValueMap& parameters) {
    if (IsRecording()) {
        Record("logEvent", {{"name", name}, {"valueToSum", valueToSum ? Value(*valueToSum) : Value()}},
               parameters);
    }
}

void FacebookStandIn::LogPurchase(float amount, std::string_view currency, const ValueMap& parameters) {
    Record("logPurchase", {{"amount", amount}, {"currency", currency}}, parameters);
}

} // namespace Kivo
