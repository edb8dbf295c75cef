#pragma once

#include <atomic>
#include <map>
#include <mutex>

#include "sdk/facade/config/services_config.h"
#include "sdk/facade/kivo_sdk.h"
#include "sdk/facade/updaters/thread_handler.h"
#include "sdk/foundation/settings/kivo_app_version.h"

namespace Kivo {

/// What the facade keeps beside its component. For the facade's own sources only.
struct KivoSDK::State {
    enum class BannerAction { Hide = -1, None = 0, Show = 1 };

    Ref<KivoSDK> _instance;
    DateTime _initTime;
    bool _isDebugEnabled = false;
    std::optional<KivoServicesConfig> _appServicesConfig;
    /// The packed resource's text, when there is one.
    std::optional<std::string> _packedServicesJson;
    std::optional<Kivo::KivoAppVersion> _appVersion;
    std::optional<std::string> _appBundleId;
    /// Null until the panel has the SDK's rows.
    KivoDebugger* _debugger = nullptr;

    std::optional<AdsInitSpec> _adInitSpec;
    bool _initAdsCompleted = false;
    /// What the game asked of the banner before ads were ready.
    BannerAction _preBannerAction = BannerAction::None;

    /// Push uploads that have failed since the last one succeeded.
    std::int32_t _messageRetry = 0;
    /// The number of the latest SetPushNotificationEnabled call.
    std::uint64_t _lastPushCall = 0;

    // The rest is for any thread.
    std::atomic<bool> _isInitialSuccess{false};
    std::atomic<bool> _isFirebaseReady{false};
    std::atomic<bool> _isServiceReady{false};

    /// Guards the two below.
    std::mutex _mutex;
    std::shared_ptr<ThreadHandler> _threadHandler;
    std::map<std::string, EventPriority, std::less<>> _eventPriorities;
};

} // namespace Kivo
