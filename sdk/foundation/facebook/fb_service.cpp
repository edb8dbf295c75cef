/*
 * Wraps the Facebook service in a singleton that outlives scene loads. StartService begins the
 * initialisation, OnInitComplete sets the SDK's options and tells the caller, and the static log
 * calls pass their events on once IsAvailable confirms the SDK.
 */
#include "sdk/foundation/facebook/fb_service.h"

#include <utility>

#include "platform/engine/core/event.h"
#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/services/facebook.h"
#include "platform/services/services.h"

namespace Kivo {

// The flag against a second start lives in the instance, so an instance replaced at a scene load
// would initialise the SDK again.
SceneSingletonAttribute FBService::Attribute() {
    return SceneSingletonAttribute(ESceneSingletonType::CreateOnNewSceneObject,
                                   /*destroyInstanceOnSceneLoad=*/false);
}

void FBService::StartService(std::function<void()> onInitComplete) {
    // Tests and sets the flag in one step. The callback of a later call is dropped without being
    // called.
    if (std::exchange(_isInitOnce, true)) {
        return;
    }
    // Stored before Init, so that it is in place however soon the SDK answers.
    _onInitComplete = std::move(onInitComplete);
    Services::Get<IFacebook>().Init(Listener<>(this, &FBService::OnInitComplete), [](bool /*visible*/) {});
}

void FBService::OnInitComplete() {
    IFacebook& facebook = Services::Get<IFacebook>();
    facebook.ActivateApp();
    facebook.SetAdvertiserIdCollectionEnabled(true);
    facebook.SetAutoLogAppEventsEnabled(false);
    if (_onInitComplete) {
        _onInitComplete();
    }
}

bool FBService::IsAvailable() {
    // Find gives a pointer that can be tested, so a missing service is reported like one that is
    // not initialised.
    if (const IFacebook* facebook = Services::Find<IFacebook>(); facebook && facebook->IsInitialized()) {
        return true;
    }
    Debug::LogError(Format("{0} FB is not initialized, please call <FBService.StartService> first.", Tag));
    return false;
}

void FBService::LogEvent(std::string_view eventName, std::optional<float> valueToSum,
                         const ValueMap& parameters) {
    if (IsAvailable()) {
        Services::Get<IFacebook>().LogAppEvent(eventName, valueToSum, parameters);
    }
}

void FBService::LogPurchase(float amount, std::string_view currency, const ValueMap& parameters) {
    if (IsAvailable()) {
        Services::Get<IFacebook>().LogPurchase(amount, currency.empty() ? "USD" : currency, parameters);
    }
}

} // namespace Kivo
