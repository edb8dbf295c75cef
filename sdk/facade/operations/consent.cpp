/*
 * Starts the consent request and starts the ad service once, whether consent answers or not. A
 * timer and the consent result both end in AdServiceHandler, and the first to arrive wins: with
 * compliance on and an answer after 3 seconds, ads start then and the 10-second timer does
 * nothing.
 */
#include "platform/engine/core/log.h"
#include "sdk/ads/consent/kivo_consent.h"
#include "sdk/facade/facade_log.h"
#include "sdk/facade/kivo_sdk_state.h"

namespace Kivo {

namespace {

// How long the ad service waits for the consent result, with ads compliance and without.
constexpr Seconds CONSENT_FLOW_TIMEOUT{10};
constexpr Seconds DefaultAdStartDelay{1};

constexpr std::int32_t NoDebugGeography = -1;

} // namespace

void KivoSDK::StartConsentFlow() {
    Facade::LogI("#4.5 ---  StartConsentFlow ---");
    const KivoServicesConfig config = Shared()._appServicesConfig.value_or(KivoServicesConfig());
    const bool waitsForConsent = !_adServiceHasStarted && config.IsAdsCompliance();
    Delay(waitsForConsent ? CONSENT_FLOW_TIMEOUT : DefaultAdStartDelay, [this] { AdServiceHandler(); });

    // A repeated call still sets a timer above, but consent is requested only once.
    if (std::exchange(_hasConsentCalled, true)) {
        return;
    }
    Debug::Log("[Kivo]  --- Call:StartConsentFlow ---");
    KivoConsent::StartConsent(Listener<std::int32_t>(this, &KivoSDK::OnKivoConsentOver), "", NoDebugGeography,
                              config.DMAMapRule(), config.DMACountryCheck());
}

void KivoSDK::OnKivoConsentOver(std::int32_t code) {
    // Ads are started before listeners hear the result; the notification check comes last.
    AdServiceHandler();
    Callbacks::ConsentFlow::InvokeOnConsentResult(code);
    CheckNotiPermission();
}

void KivoSDK::AdServiceHandler() {
    if (!std::exchange(_adServiceHasStarted, true)) {
        StartAdService(Shared()._adInitSpec);
    }
}

} // namespace Kivo
