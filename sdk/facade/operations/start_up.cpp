#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/resources.h"
#include "sdk/ads/keywords/keywords_manager.h"
#include "sdk/analytics/ab_test_manager.h"
#include "sdk/analytics/analytics.h"
#include "sdk/facade/facade_log.h"
#include "sdk/facade/kivo_sdk_model.h"
#include "sdk/facade/kivo_sdk_state.h"
#include "sdk/foundation/facebook/fb_service.h"
#include "sdk/foundation/firebase/firebase_util.h"

namespace Kivo {

using Facade::LogI;

namespace {

constexpr double RemoteUpdateHours = 2;

/// Runs a step that start-up can do without.
void TryStep(const std::string& errorPrefix, const std::function<void()>& step) {
    Facade::Try(step,
                [&errorPrefix](const std::exception& error) { Debug::LogError(errorPrefix + error.what()); });
}

} // namespace

void KivoSDK::Init(const std::function<void(bool)>& onComplete) {
    Init(KivoSDKInitConfig::Builder().Build(), onComplete);
}

void KivoSDK::Init(std::shared_ptr<KivoSDKInitConfig> config, const std::function<void(bool)>& onComplete) {
    if (!config) {
        config = KivoSDKInitConfig::Builder().Build();
    }
    Shared()._initTime = Clock::UtcNow();
    LogI(Format("---- Kivo SDK [{0}] ----\n{1}", Version, *config));
    Instance().StartWithConfig(std::move(config), onComplete);
}

void KivoSDK::StartWithConfig(std::shared_ptr<KivoSDKInitConfig> config,
                              const std::function<void(bool)>& onComplete) {
    Shared()._isInitialSuccess = false;
    _initConfig = std::move(config);
    Shared()._isDebugEnabled = _initConfig->DebugMode;
    if (_initConfig->EnableDebugLogEvent) {
        Analytics::SetEnableDebugAnalytics(true);
    }
    if (!_initConfig->AutoNotificationPermission) {
        FirebaseUtil::SetAutoFetchFcmToken(false);
    }

    InitUpdaters();
    InitThreadHandler();
    InitServices();
    InitNetworkMonitor();
    if (onComplete) {
        onComplete(true);
    }
}

void KivoSDK::InitServices() {
    LogI("#1.1 ---- Init Analytics ----");
    Analytics::Init();
    ReportBasicUserProperties();

    LogI("#1.2 --- InitFirebase ---");
    FirebaseUtil::Init(
        Listener<bool>(this, &KivoSDK::OnFirebaseDepsCheckResult),
        Listener<const std::string&>(this, &KivoSDK::OnGetFirebaseId), OnGetKivoUID,
        Listener<bool, const std::optional<Kivo::FirebaseUser>&>(this, &KivoSDK::OnFirebaseLoginResult));

    LogI("#1.3 --- InitFacebook ---");
    FBService::Instance()->StartService(Analytics::OnFBInitComplete);
    Shared()._isInitialSuccess = true;
}

void KivoSDK::InitNetworkMonitor() {
    // One for the run: a second would report every change twice.
    if (_networkStatusMonitor) {
        return;
    }
    const auto onFirstOfflineToday = [](const std::string& lastStatus) {
        LogEvent("kivo_offline", {{"from", lastStatus}});
    };
    _networkStatusMonitor.emplace(Analytics::SetNetworkStatus, onFirstOfflineToday);
}

void KivoSDK::OnFirebaseDepsCheckResult(bool success) {
    LogI(Format("#3 --- On FirebaseDeps: {0} ---", success));
    Shared()._isFirebaseReady = success;
    Callbacks::SDK::InvokeOnFirebaseReady(success);
    Analytics::OnFirebaseInitCompleted();

    LogI("#3.5 --- Call InitRemoteConfig ---");
    InitRemoteConfig();

    LogI("#4 --- Apply remote services config ---");
    InitAllKivoServices();
}

void KivoSDK::InitRemoteConfig() {
    ValueMap defaults = _initConfig->DefaultRemoteData();
    const std::optional<std::string>& packed = Shared()._packedServicesJson =
        Resources::LoadText(ServicesConfigKey);
    if (packed && !packed->empty()) {
        defaults.Set(ServicesConfigKey, *packed);
    }
    RemoteConfigManager::Init(defaults, RemoteUpdateHours, false);
    // Once, whatever the number of Init calls: a game that grants something per fetch must hear of each once.
    if (!RemoteConfigManager::OnFetchCompleted().Contains(OnFetchRemoteCallback)) {
        RemoteConfigManager::OnFetchCompleted() += OnFetchRemoteCallback;
    }
}

void KivoSDK::OnFetchRemoteCallback(bool success) {
    LogI(Format("#6 --- Remote fetch complete: {0} ---", success));
    ABTestManager::Init();
    Callbacks::Remote::InvokeOnRemoteFetchComplete(success);
}

void KivoSDK::InitAllKivoServices() {
    SetSDKEventPriority();
    InitNotiPermission();

    if (const std::optional<KivoServicesConfig> config = GetRemoteServicesConfig()) {
        Shared()._appServicesConfig = config;
        TryStep("--- ERROR on apply services: ", [&config] { ApplyServicesConfig(*config); });
        if (config->KeywordsEnabled()) {
            TryStep("--- ERROR on Keywords: ", [] {
                LogI("#4.4 --- Start Keywords ---");
                KeywordsManager::Install(false, Model().BLevel());
            });
        }
    }

    if (!_initConfig->UseCustomConsent) {
        LogI("#4.6 --- Start Consent Flow ---");
        TryStep("--- ERROR on StartConsentFlow: ", [this] { StartConsentFlow(); });
    }

    LogI("#5.1 --- Android StartAndroidDebug Cmd lines---");
    StartAndroidDebugCmds();

    Shared()._isServiceReady = true;
    Callbacks::SDK::InvokeOnKivoServiceReady();
}

} // namespace Kivo
