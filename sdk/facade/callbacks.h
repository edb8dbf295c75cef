#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/core/event.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/slot.h"
#include "platform/services/firebase/auth.h"

namespace Kivo {

class KivoSDK;

/// What the SDK tells the game, known to it as KivoSDK::Callbacks:
///
///     KivoSDK::Callbacks::Ads::OnRewardedADLoaded() += {this, &Shop::EnableAdButton};
///
/// Subscribe on the main thread, where the events are raised too. An exception from a subscriber is logged
/// under the event's name, and the subscribers after it are still called; it stops none of the SDK's own
/// steps either.
struct KivoCallbacks {
    class SDK {
    public:
        /// The dependency check has reported.
        static Event<bool>& OnFirebaseReady() { return Slot<SDK>()._onFirebaseReady; }
        /// Start-up has ended, and KivoSDK::IsServiceReady is true. The remote fetch may still be on its way:
        /// see Remote::OnRemoteFetchComplete.
        static Event<>& OnKivoServiceReady() { return Slot<SDK>()._onKivoServiceReady; }
        /// True when the debug panel is first used, false when it is first closed.
        static Event<bool>& OnDebuggerDisplayed() { return Slot<SDK>()._onDebuggerDisplayed; }
        /// The login at the back end has answered. After a success KivoSDK::UID is known.
        static Event<bool>& OnUserAuthResult() { return Slot<SDK>()._onUserAuthResult; }
        /// Nothing raises it at present: deep links go to KivoSDKInitConfig::OnAdjustDeeplinkCallback.
        static Event<const std::string&>& OnDeeplinkCallback() { return Slot<SDK>()._onDeeplinkCallback; }
        /// The Firebase sign-in has answered.
        static Event<bool, const std::optional<FirebaseUser>&>& OnFirebaseUserAuthResult() {
            return Slot<SDK>()._onFirebaseUserAuthResult;
        }

    private:
        friend class KivoSDK;
        static void InvokeOnFirebaseReady(bool success) {
            InvokeLogged("OnFirebaseReady", OnFirebaseReady(), success);
        }
        static void InvokeOnKivoServiceReady() { InvokeLogged("OnKivoServiceReady", OnKivoServiceReady()); }
        static void InvokeOnDebuggerDisplayed(bool displayed) {
            InvokeLogged("OnDebuggerDisplayed", OnDebuggerDisplayed(), displayed);
        }
        static void InvokeOnKivoUserAuthResult(bool success) {
            InvokeLogged("OnUserAuthResult", OnUserAuthResult(), success);
        }
        static void InvokeDeeplinkCallback(const std::string& deeplink) {
            InvokeLogged("OnDeeplinkCallback", OnDeeplinkCallback(), deeplink);
        }
        static void InvokeOnFirebaseAuthResult(bool success, const std::optional<FirebaseUser>& user) {
            InvokeLogged("OnFirebaseUserAuthResult", OnFirebaseUserAuthResult(), success, user);
        }

        Event<bool> _onFirebaseReady;
        Event<> _onKivoServiceReady;
        Event<bool> _onDebuggerDisplayed;
        Event<bool> _onUserAuthResult;
        Event<const std::string&> _onDeeplinkCallback;
        Event<bool, const std::optional<FirebaseUser>&> _onFirebaseUserAuthResult;
    };

    class App {
    public:
        /// Raised for pause and for focus alike, so the same value usually comes twice in a row.
        static Event<bool>& OnAppPaused() { return Slot<App>()._onAppPaused; }
        static Event<>& OnAppQuit() { return Slot<App>()._onAppQuit; }

    private:
        friend class KivoSDK;
        static void InvokeOnAppPaused(bool isPaused) { InvokeLogged("OnAppPaused", OnAppPaused(), isPaused); }
        static void InvokeOnAppQuit() { InvokeLogged("OnAppQuit", OnAppQuit()); }

        Event<bool> _onAppPaused;
        Event<> _onAppQuit;
    };

    /// The start-load events carry the ad unit id.
    class Ads {
    public:
        /// KivoSDK::IsAdsReady has turned true. The ads themselves may still be loading.
        static Event<>& OnAdsInitComplete() { return Slot<Ads>()._onAdsInitComplete; }
        static Event<const std::string&>& OnBannerADStartLoad() { return Slot<Ads>()._onBannerADStartLoad; }
        static Event<>& OnBannerADLoaded() { return Slot<Ads>()._onBannerADLoaded; }
        static Event<const std::string&>& OnInterstitialADStartLoad() {
            return Slot<Ads>()._onInterstitialADStartLoad;
        }
        static Event<>& OnInterstitialADLoaded() { return Slot<Ads>()._onInterstitialADLoaded; }
        static Event<>& OnInterstitialADFailed() { return Slot<Ads>()._onInterstitialADFailed; }
        static Event<>& OnInterstitialADClosed() { return Slot<Ads>()._onInterstitialADClosed; }
        static Event<const std::string&>& OnRewardedADStartLoad() {
            return Slot<Ads>()._onRewardedADStartLoad;
        }
        static Event<>& OnRewardedADLoaded() { return Slot<Ads>()._onRewardedADLoaded; }
        static Event<>& OnRewardedADClosed() { return Slot<Ads>()._onRewardADClosed; }
        static Event<>& OnRewardADFailed() { return Slot<Ads>()._onRewardADFailed; }

    private:
        friend class KivoSDK;
        static void InvokeOnAdsInitComplete() { InvokeLogged("OnAdsInitComplete", OnAdsInitComplete()); }
        static void InvokeOnBannerADStartLoad(const std::string& adUnitId) {
            InvokeLogged("OnBannerADStartLoad", OnBannerADStartLoad(), adUnitId);
        }
        static void InvokeOnBannerADLoaded() { InvokeLogged("OnBannerADLoaded", OnBannerADLoaded()); }
        static void InvokeOnInterstitialADStartLoad(const std::string& adUnitId) {
            InvokeLogged("OnInterstitialADStartLoad", OnInterstitialADStartLoad(), adUnitId);
        }
        static void InvokeOnInterstitialADLoaded() {
            InvokeLogged("OnInterstitialADLoaded", OnInterstitialADLoaded());
        }
        static void InvokeOnInterstitialADFailed() {
            InvokeLogged("OnInterstitialADFailed", OnInterstitialADFailed());
        }
        static void InvokeOnInterstitialADClosed() {
            InvokeLogged("OnInterstitialADClosed", OnInterstitialADClosed());
        }
        static void InvokeOnRewardedADStartLoad(const std::string& adUnitId) {
            InvokeLogged("OnRewardedADStartLoad", OnRewardedADStartLoad(), adUnitId);
        }
        static void InvokeOnRewardedADLoaded() { InvokeLogged("OnRewardedADLoaded", OnRewardedADLoaded()); }
        static void InvokeOnRewardADClosed() { InvokeLogged("OnRewardedADClosed", OnRewardedADClosed()); }
        static void InvokeOnRewardADFailed() { InvokeLogged("OnRewardADFailed", OnRewardADFailed()); }

        Event<> _onAdsInitComplete;
        Event<const std::string&> _onBannerADStartLoad;
        Event<> _onBannerADLoaded;
        Event<const std::string&> _onInterstitialADStartLoad;
        Event<> _onInterstitialADLoaded;
        Event<> _onInterstitialADFailed;
        Event<> _onInterstitialADClosed;
        Event<const std::string&> _onRewardedADStartLoad;
        Event<> _onRewardedADLoaded;
        Event<> _onRewardADClosed;
        Event<> _onRewardADFailed;
    };

    class Remote {
    public:
        /// After every fetch, with whether it succeeded. Until the first of a start, reads give the values
        /// that the device kept from the last fetch; start-up ends without waiting for it.
        static Event<bool>& OnRemoteFetchComplete() { return Slot<Remote>()._onRemoteFetchComplete; }

    private:
        friend class KivoSDK;
        static void InvokeOnRemoteFetchComplete(bool success) {
            InvokeLogged("OnRemoteFetchComplete", OnRemoteFetchComplete(), success);
        }

        Event<bool> _onRemoteFetchComplete;
    };

    class ConsentFlow {
    public:
        /// With the consent plug-in's own status code, passed on unchanged (0 when its answer cannot be
        /// read); Kivo gives the code no meaning. A plug-in that never answers never raises it: ads then
        /// start when start-up's timer fires (see KivoSDK::StartAds).
        static Event<std::int32_t>& OnConsentResult() { return Slot<ConsentFlow>()._onConsentResult; }

    private:
        friend class KivoSDK;
        static void InvokeOnConsentResult(std::int32_t code) {
            InvokeLogged("OnConsentResult", OnConsentResult(), code);
        }

        Event<std::int32_t> _onConsentResult;
    };
};

} // namespace Kivo
