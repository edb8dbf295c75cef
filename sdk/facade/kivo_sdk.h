#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/graphics/color.h"
#include "platform/engine/scene/component.h"
#include "sdk/ads/model/ads_init_spec.h"
#include "sdk/analytics/event_model.h"
#include "sdk/extras/debugger/kivo_debugger.h"
#include "sdk/facade/callbacks.h"
#include "sdk/facade/config/init_config.h"
#include "sdk/facade/updaters/updater_list.h"
#include "sdk/foundation/network/network_status_monitor.h"
#include "sdk/foundation/remote_config/remote_config_manager.h"

namespace Kivo {

class KivoSDKModel;
struct KivoAppVersion;
struct KivoServicesConfig;
struct KivoSettings;

/// Everything that a game asks of the SDK. Call Init first; what happens later arrives through Callbacks.
///
/// Operations are for the main thread, and callbacks run there, unless a comment says otherwise. Any
/// callback may be absent. One that throws is logged under the name of its event or callback
/// ("OnRewardedADClosed: …", "onDismissed: …"), and stops neither the other handlers of its event nor the
/// SDK's own steps: an ad's close still sends its event and loads the next one, for instance. Only
/// one that runs before the operation given it returns, such as Init's `onComplete` or the answer to a
/// permission that is already granted, may throw out of that operation. sample/gameplay shows the whole in
/// use.
///
/// Every operation needs the running app. One called once the app has ended, from the destructor of a
/// game-global object for instance, throws std::logic_error ("No app is running").
class KivoSDK final : public Component {
public:
    using Callbacks = KivoCallbacks;
    using Action = std::function<void()>;
    using Names = std::vector<std::string>;
    using ValueListener = RemoteConfigManager::ValueListener;

    static constexpr std::string_view Version = "1.1.6";
    /// The remote key, and the packed resource, of the services configuration.
    static constexpr std::string_view ServicesConfigKey = "kivo_services";

    // ---- Start-up ----

    /// Sets every service going and calls `onComplete` with true before it returns; it waits for no network.
    /// The rest follows when Firebase's dependency check reports, passed or not: remote configuration,
    /// consent, ads and Callbacks::SDK::OnKivoServiceReady. Absent options are the defaults.
    ///
    /// A second call runs it all again, and drops the registered updaters and the queued actions. It keeps
    /// the network monitor of the first, and every fetch still raises
    /// Callbacks::Remote::OnRemoteFetchComplete once.
    static void Init(std::shared_ptr<KivoSDKInitConfig> config,
                     const std::function<void(bool)>& onComplete = {});
    static void Init(const std::function<void(bool)>& onComplete = {});

    /// Init has run, so events can be logged. Any thread, like the next two.
    static bool IsInitialSuccess();
    /// The dependency check has passed.
    static bool IsFirebaseReady();
    /// Start-up has ended. That never happens when the dependency check stays silent. The remote fetch may
    /// still be on its way.
    static bool IsServiceReady();
    static bool IsDebugMode();

    /// The component behind the static operations, on the persistent scene object "KivoSDK".
    static KivoSDK& Instance();

    // ---- Frames and threads ----

    /// Calls back after that much game time, and in the next frame at the earliest.
    static TaskHandle Delay(Seconds seconds, Action callback);
    /// Starts a task that survives scene loads.
    static TaskHandle DoFrameTask(Task routine);
    static void KillFrameTask(const TaskHandle& handle);

    /// Starts the updater and keeps it until its state is Kill or, for a component, until it is destroyed.
    /// Register after Init, which drops those registered before it.
    static void RegisterUpdater(const std::shared_ptr<IUpdater>& updater);
    /// Any thread. The actions of one thread run in order. Before Init an action is dropped.
    static void RunOnMainThread(Action action);

    // ---- Identities: empty, or "not_set", until the service behind each has answered once ----

    /// The user's id at the publisher's back end.
    static std::string UID();
    static std::string UUID();
    /// Also the secret of the login, so keep it out of logs, like the two tokens.
    static std::string DeviceId();
    static std::string PushToken();
    static std::string AuthToken();
    static std::string FirebaseId();
    static std::string AdjustId();
    static std::string IDFA();
    static std::string GSADID();
    /// Whether the login of this run created the user.
    static bool IsNewUser();
    static std::optional<Kivo::FirebaseUser> FirebaseUser();

    // ---- The app. The services configuration may replace the links when start-up ends ----

    static std::string SupportEmail();
    static std::string StoreUrl();
    static std::string PrivacyUrl();
    static std::string TermsUrl();
    static std::string AppVersion();
    static std::string AppVersionCode();
    static std::string AppVersionString();
    /// These two come from the services configuration alone.
    static std::string CdnHost();
    static std::optional<std::string> AppBundleId();
    /// The Android SDK level; 0, with an error line, when it cannot be read.
    static std::int32_t GetAndroidSystemVersion();

    // ---- Saved progress ----

    /// The best finished main level. A lower one is refused with a warning.
    static std::int32_t BLevel();
    static void SetBLevel(std::int32_t value);
    /// The number of plays that ended in success.
    static std::int32_t BPlay();
    static void SetBPlay(std::int32_t value);
    /// Deletes every preference of the app, the game's own too. What is in memory stays, and is saved again
    /// with its next change, pause or quit.
    static void ClearData();

    // ---- Remote configuration: reads give `defaultValue` until the dependency check has reported ----
    // From then until this start's fetch has ended, with Callbacks::Remote::OnRemoteFetchComplete, they give
    // the values of the last fetch that the device kept, or the defaults (GetRemoteStaticValue has none until
    // then). IsServiceReady and OnKivoServiceReady do not wait for the fetch: read a value that shapes the
    // start in that event.
    // Give every key a default in the options. One that neither they nor the server have reads as the empty
    // text, and as any other type gives `defaultValue` with a logged exception. So does a text that is not of
    // the type read, such as 99999999999 for GetRemoteInt; the exception names the key.

    /// `immediately` ignores the age of the cached values. See Callbacks::Remote.
    static void FetchAllRemote(bool immediately = false);
    static std::string GetRemoteString(std::string_view key, std::string_view defaultValue = "");
    static std::int32_t GetRemoteInt(std::string_view key, std::int32_t defaultValue = 0);
    static std::int64_t GetRemoteLong(std::string_view key, std::int64_t defaultValue = 0);
    static double GetRemoteDouble(std::string_view key, double defaultValue = 0);
    static float GetRemoteFloat(std::string_view key, float defaultValue = 0);
    static bool GetRemoteBool(std::string_view key, bool defaultValue = false);
    /// The text as of the last completed fetch of this start, which real-time updates do not change; absent
    /// before that fetch.
    static std::optional<std::string> GetRemoteStaticValue(std::string_view key);
    static std::optional<RemoteConfigValues> GetRemoteAllValues();

    /// A typed configuration is a JSON value that is saved, and so can be read from the first frame on.
    /// `defaultValue` is a JSON object, such as the configuration's ToJson() gives; another text is logged as
    /// an error when it is registered, and is no default that GetRemoteConfig can read.
    static void RegisterRemoteConfig(const std::string& key, const std::string& defaultValue);
    template <class T>
    static std::optional<T> GetRemoteConfig(std::string_view key) {
        return RemoteConfigManager::GetConfig<T>(key);
    }

    /// The listener gets the key and its text, at the first fetch that has the key and at every change.
    static void RegisterOnValueChanged(const std::string& key, ValueListener onValueChanged);
    static void UnRegisterOnValueChanged(std::string_view key, const ValueListener& onValueChanged);

    // ---- Ads: until IsAdsReady, showing and loading only log a warning ----

    /// Start-up starts ads by itself, so this is only needed to choose the spec. Call it from
    /// OnKivoServiceReady: any earlier, consent is asked for without the services configuration. Ads start
    /// when the consent plug-in answers, whatever its status, or when a timer fires, whichever comes first:
    /// 10 seconds after consent is asked for with `parameters.ads_compliance` true in the services
    /// configuration (kivo_services.json or its remote value), 1 second without. With a silent plug-in they
    /// start when the timer fires, and Callbacks::ConsentFlow::OnConsentResult, which passes on the plug-in's
    /// status code unchanged, never runs.
    /// Without a spec all formats load, or only the rewarded ad when the ads-off flag is set.
    static void StartAds(std::optional<AdsInitSpec> spec = {});
    /// True loads only the rewarded ad, false all formats.
    static void StartAds(bool buyNoAds);
    /// Starts ads for a game with the option UseCustomConsent. A refusal leaves them off until a later call.
    static void StartAdsWithCustomConsent(bool userAllow = true, std::string_view consentName = "custom",
                                          std::optional<AdsInitSpec> spec = {});
    static void StartAdsWithCustomConsent(bool userAllow, std::string_view consentName, bool buyNoAds);
    static AdsInitSpec GetDefaultAdsSpec();
    static bool IsAdsReady();
    /// Saves the ads-off flag for the next start of ads. It does not stop those that are running.
    static void SetBuyNoAds(bool value = true);

    /// The last of these two that came too early is repeated when ads become ready, but only if StartAds was
    /// given a spec with the banner.
    static void ShowBanner(const std::string& placement = "");
    static void HideBanner();
    static void SetBannerBackgroundColor(Color color);
    static void SetBannerAutoRefresh(bool value = true);

    // The placement names the place in the game for the ad events; the mediation is not given it. While an
    // interstitial or a rewarded ad is on screen, a show of either logs an error and shows nothing, and its
    // callbacks are not called.

    static void LoadInterstitialAd();
    static bool IsInterstitialAdReady();
    /// When none is loaded it logs an error and loads one, and the callback is not called: ask first.
    static void ShowInterstitialAd(const std::string& placement = "", Action onDismissed = {});

    static void LoadRewardAd();
    static bool IsRewardAdReady();
    /// When none is loaded it logs an error and loads one, and neither callback is called: ask first.
    /// `onFailed` hears only of an ad that could not be displayed. One that the user closed before its
    /// reward calls neither: the game hears of it from Callbacks::Ads::OnRewardedADClosed, which follows
    /// every close.
    static void ShowRewardAd(const std::string& placement = "", Action onRewarded = {},
                             std::function<void(const std::string& reason)> onFailed = {});

    /// The mediation's own debugger.
    static void ShowMaxDebugPanel();

    // ---- Notifications ----

    /// The callback gets "granted" or "denied", once. After a dialog it runs on the system's thread, from
    /// where RunOnMainThread leads back. Requests made while a dialog is open are all answered with the
    /// first answer that comes.
    static void RequestNotificationPermission(std::function<void(const std::string& status)> callback = {});
    /// Asks the system anew.
    static std::string GetNotificationStatus();
    /// Answers from the last known status.
    static bool IsNotificationPermissionGranted();
    /// Tells the back end, retrying until it has heard or a later call replaces this one.
    static void SetPushNotificationEnabled(bool enabled);

    // ---- Pages, rating and feedback ----

    /// Opens the page in a web view above the game.
    static void OpenURL(const std::string& url);
    static void OpenPrivacyPage();
    static void OpenTermsPage();
    /// Asks the store for its review dialog, which it may not show.
    static void ShowRating();
    /// Opens a draft in the mail client. An empty subject or body is replaced by a default.
    static void SetEmailFeedback(std::string_view email, std::string_view subject = "",
                                 std::string_view body = "");

    // ---- Debug panel ----

    /// The first use, by way of any operation here, adds the SDK's own rows with the values of that moment.
    static KivoDebugger& Debugger();
    /// These three show nothing, and return false, until IsServiceReady.
    static bool ShowDebugger();
    /// Also hands out the panel, or null when it returns false.
    static bool ShowDebuggerWithData(KivoDebugger*& debugger);
    static bool ShowAdStatus();
    /// Adds a row of the game's own, as KivoDebugger::AddOption does.
    static std::shared_ptr<OptionLayout> AddOption(std::string_view uri, std::string content = "",
                                                   Action clickHandler = {});

    // ---- Events: refused before Init, and held for each sink until that is ready ----
    // An entry of `extra` replaces the event's own entry of that key, or follows them.

    /// Goes to all four sinks. Without a priority it has the one registered for its name. Any thread, like
    /// the priority operations.
    static void LogEvent(std::string_view eventName, const EventData& data = {}, int priority = NoPriority);
    /// Only LogEvent consults these priorities. Empty names are skipped.
    static void SetEventPriority(EventPriority priority, std::string_view eventName);
    static void SetEventPriority(EventPriority priority, const Names& eventNames);
    static void SetEventPriority(EventPriority priority, std::initializer_list<std::string> eventNames);
    static EventPriority GetEventPriority(std::string_view eventName);
    static int GetEventPriorityInt(std::string_view eventName);

    static void SetScreen(std::string_view screen, std::string_view extra = "");
    /// "not_set" until the publisher's agent has started.
    static std::string GetKivoExperimentGroupId();
    static void LogDevAudit(std::string_view errorCode, std::string_view err, std::string_view country = "",
                            std::string_view network = "");

    // ---- Level events ----

    /// Sends "level_start". LogLevelContinue and LogLevelReplay send it too, with the start type "continue"
    /// or "replay" and "replay" set to "true".
    static void LogLevelStart(int levelId, std::string_view startType = "play",
                              std::string_view levelType = "main", std::string_view levelName = "",
                              std::string_view itemId = "", bool isReplay = false,
                              const ValueMap& extra = {});
    static void LogLevelContinue(int levelId, std::string_view levelType = "main",
                                 std::string_view levelName = "", std::string_view itemId = "",
                                 const ValueMap& extra = {});
    static void LogLevelReplay(int levelId, std::string_view levelType = "main",
                               std::string_view levelName = "", std::string_view itemId = "",
                               const ValueMap& extra = {});

    /// Sends "level_end". LogLevelFail, LogLevelFailExit and LogLevelFailTimeout send it too, with the result
    /// "fail", "exit" or "timeout". With the option AutoRecordFinishedLevels, the result "success" also
    /// counts in BPlay and, for the level type "main", in BLevel, and sends "level_end_success_N" for the Nth
    /// win (see LogLevelEndSuccess).
    static void LogLevelEnd(int levelId, std::string_view result = "success",
                            std::string_view levelType = "main", std::string_view levelName = "",
                            std::string_view itemId = "", int duration = 0, std::optional<int> step = {},
                            std::optional<int> score = {}, const ValueMap& extra = {});
    static void LogLevelFail(int levelId, std::string_view levelType = "main",
                             std::string_view levelName = "", std::string_view itemId = "", int duration = 0,
                             std::optional<int> step = {}, std::optional<int> score = {},
                             const ValueMap& extra = {});
    static void LogLevelFailExit(int levelId, std::string_view levelType = "main",
                                 std::string_view levelName = "", std::string_view itemId = "",
                                 int duration = 0, std::optional<int> step = {},
                                 std::optional<int> score = {}, const ValueMap& extra = {});
    static void LogLevelFailTimeout(int levelId, std::string_view levelType = "main",
                                    std::string_view levelName = "", std::string_view itemId = "",
                                    int duration = 0, std::optional<int> step = {},
                                    std::optional<int> score = {}, const ValueMap& extra = {});

    static void LogLevelFirstEnd(std::string_view levelType, std::string_view levelName, int level,
                                 std::string_view result = "success", int duration = 0,
                                 const ValueMap& extra = {});
    /// Marks the player's `bPlay`th win, for a game that counts them itself: "level_end_success_" and
    /// `bPlay`, sent only up to the settings' `levelEndSuccessNum` (50 by default).
    static void LogLevelEndSuccess(int bPlay, const ValueMap& extra = {});
    static void LogLevelUp(int playerLevel, std::string_view characterName, const ValueMap& extra = {});
    static void LogAchievement(std::string_view achievementId, const ValueMap& extra = {});
    static void LogHpPoints(std::string_view scene, int hp, int hpBefore, int hpAfter,
                            const ValueMap& extra = {});

    // ---- Currency events. `value` is the amount, `balance` what the player has afterwards ----

    static void LogEarnVirtualCurrency(std::string_view currencyName, int value, int balance,
                                       std::string_view category = "", std::string_view itemName = "",
                                       std::string_view levelName = "", std::string_view scene = "",
                                       const ValueMap& extra = {});
    static void LogEarnVirtualCurrencyByFirstOpen(std::string_view currencyName, int value, int balance,
                                                  std::string_view levelName = "",
                                                  std::string_view scene = "", const ValueMap& extra = {});
    static void LogEarnVirtualCurrencyBySellItem(std::string_view currencyName, int value, int balance,
                                                 std::string_view itemName, std::string_view levelName = "",
                                                 std::string_view scene = "", const ValueMap& extra = {});
    static void LogEarnPropByProp(std::string_view propName, std::string_view otherName,
                                  std::string_view scene = "in_game", int value = 1, int balance = 0,
                                  std::string_view levelName = "", const ValueMap& extra = {});

    /// These report the currency only when `value` is above 0, and then one of each of the props.
    static void LogEarnVirtualCurrencyBySign(std::string_view currencyName, int value = 0, int balance = 0,
                                             std::string_view levelName = "",
                                             std::string_view scene = "home_page", const Names& props = {},
                                             const ValueMap& extra = {});
    static void LogEarnVirtualCurrencyByIAP(std::string_view currencyName, int value = 0, int balance = 0,
                                            std::string_view levelName = "", std::string_view scene = "store",
                                            const Names& props = {}, const ValueMap& extra = {});
    static void LogEarnVirtualCurrencyByAds(std::string_view currencyName, int value = 0, int balance = 0,
                                            std::string_view levelName = "", std::string_view scene = "store",
                                            const Names& props = {}, const ValueMap& extra = {});
    static void LogEarnVirtualCurrencyByPaidAds(std::string_view currencyName, int value = 0, int balance = 0,
                                                std::string_view levelName = "",
                                                std::string_view scene = "in_game", const Names& props = {},
                                                const ValueMap& extra = {});
    static void LogEarnVirtualCurrencyByLevelComplete(std::string_view currencyName, int value = 0,
                                                      int balance = 0, std::string_view levelName = "",
                                                      std::string_view scene = "store",
                                                      const Names& props = {}, const ValueMap& extra = {});
    static void LogEarnVirtualCurrencyByLottery(std::string_view currencyName, int value = 0, int balance = 0,
                                                std::string_view levelName = "",
                                                std::string_view scene = "store", const Names& props = {},
                                                const ValueMap& extra = {});
    /// An empty scene is sent as "in_game".
    static void LogEarnVirtualCurrencyByIGC(std::string_view currencyName, std::string_view spendCurrencyName,
                                            int value = 0, int balance = 0, std::string_view levelName = "",
                                            std::string_view scene = "", const ValueMap& extra = {});

    static void LogSpendVirtualCurrency(std::string_view currencyName, int value, int balance,
                                        std::string_view category = "", std::string_view itemName = "",
                                        std::string_view levelName = "", std::string_view scene = "",
                                        const ValueMap& extra = {});
    static void LogSpendVirtualCurrencyAsBoost(std::string_view currencyName, int value, int balance,
                                               std::string_view itemName = "",
                                               std::string_view levelName = "", std::string_view scene = "",
                                               const ValueMap& extra = {});
    static void LogSpendVirtualCurrencyWithProp(std::string_view currencyName, std::string_view prop,
                                                int value, int balance, std::string_view levelName = "",
                                                std::string_view scene = "", const ValueMap& extra = {});
    static void LogSpendVirtualCurrencyWithBundle(std::string_view currencyName, std::string_view bundle,
                                                  int value, int balance, std::string_view levelName = "",
                                                  std::string_view scene = "", const ValueMap& extra = {});
    /// These two send one event for each name, and each with the whole value.
    static void LogSpendVirtualCurrencyWithProps(std::string_view currencyName, const Names& props, int value,
                                                 int balance, std::string_view levelName = "",
                                                 std::string_view scene = "", const ValueMap& extra = {});
    static void LogSpendVirtualCurrencyWithBundles(std::string_view currencyName, const Names& bundles,
                                                   int value, int balance, std::string_view levelName = "",
                                                   std::string_view scene = "", const ValueMap& extra = {});
    /// The category is "prop" unless `extraCategory` names another.
    static void LogSpendPropWithProp(std::string_view propName, std::string_view otherName, int value,
                                     int balance, std::string_view levelName = "",
                                     std::string_view scene = "", std::string_view extraCategory = "",
                                     const ValueMap& extra = {});

    // ---- Store, tutorial and permission-prompt events ----

    static void LogIAPImp(std::string_view scene, const ValueMap& extra = {});
    static void LogIAPClose(std::string_view scene, const ValueMap& extra = {});
    static void LogIAPClick(std::string_view scene, std::string_view productId,
                            std::string_view basePlan = "", std::string_view offerId = "",
                            const ValueMap& extra = {});

    static void LogTutorialBegin(const EventData& extra = {});
    static void LogTutorialImp(int step, const EventData& extra = {});
    static void LogTutorialNextClick(int step, const EventData& extra = {});
    static void LogTutorialComplete(const EventData& extra = {});
    static void LogTutorialClose(const EventData& extra = {});

    /// The game's own second invitation to allow tracking.
    static void LogAttReguideImp(std::string_view type, int showTimes = 1, int installDays = 0,
                                 const ValueMap& extra = {});
    static void LogAttReguideClick(std::string_view type, std::string_view action, int showTimes = 1,
                                   int installDays = 0, const ValueMap& extra = {});
    static void LogAttReguideResult(std::string_view type, std::string_view action, std::string_view result,
                                    int showTimes = 1, int installDays = 0, const ValueMap& extra = {});

    static void LogNotiPermImp(int requestTimes, int showTimes, int deniedTimes,
                               std::string_view promptTrigger, std::string_view style = "default",
                               std::string_view scene = "", const ValueMap& extra = {});
    static void LogNotiPermResult(int requestTimes, int showTimes, int deniedTimes, std::string_view result,
                                  std::string_view promptTrigger, std::string_view style = "default",
                                  std::string_view scene = "", const ValueMap& extra = {});
    static void LogNotiPermRationaleImp(std::string_view pageName, std::string_view scene = "",
                                        const ValueMap& extra = {});
    static void LogNotiPermRationaleResult(std::string_view result, std::string_view pageName,
                                           std::string_view scene = "", const ValueMap& extra = {});

    // ---- User properties: refused before Init, and held like events ----

    static void SetUserProperty(std::string_view key, std::string_view value);
    static void SetUserCoin(int coins);
    static void SetUserNonIapCoin(int freeCoins);
    static void SetUserIapCoin(int paidCoins);
    static void SetUserExp(int exp);
    static void SetUserHp(int hp);
    static void SetUserGrade(int grade);
    /// These two also set BLevel and BPlay.
    static void SetUserBLevel(int bLevel);
    static void SetUserBPlay(int bPlay);
    static void SetUserIsIAP(bool isIapUser);
    static void SetATTStatus(std::string_view status);

    // ---- Crash reporting: dropped, not held, until IsFirebaseReady. Any thread ----

    /// A breadcrumb that later reports carry.
    static void CrashLog(std::string_view message);
    /// These two make a non-fatal report.
    static void CrashLogException(std::string_view message);
    static void CrashException(const std::exception& ex);
    static void CrashSetCustomKeys(std::string_view key, std::string_view value);
    /// The same by way of the analytics hub.
    static void Report(std::string_view message);
    static void ReportException(std::string_view message);
    static void ReportException(const std::exception& ex);

private:
    struct State;
    static State& Shared();

    static KivoSDK& CreateInstance();
    static const KivoSDKInitConfig& InitConfig();
    /// Null when the app has no settings asset.
    static Kivo::KivoSettings* KivoSettings();
    static const Kivo::KivoAppVersion& KivoAppVersion();
    static KivoSDKModel& Model();

    // The engine's calls
    void OnFrame() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnQuit() override;
    static void OnAppPauseHandler(bool paused);

    // Start-up
    void StartWithConfig(std::shared_ptr<KivoSDKInitConfig> config,
                         const std::function<void(bool)>& onComplete);
    void InitUpdaters();
    static void InitThreadHandler();
    void InitServices();
    void InitNetworkMonitor();
    void OnFirebaseDepsCheckResult(bool success);
    void InitRemoteConfig();
    static void OnFetchRemoteCallback(bool success);
    void InitAllKivoServices();
    std::optional<KivoServicesConfig> GetRemoteServicesConfig() const;
    static void ApplyServicesConfig(const KivoServicesConfig& config);

    // Identities as they arrive
    static void OnGetKivoUID(bool success);
    void OnGetFirebaseId(const std::string& fid);
    void OnFirebaseLoginResult(bool success, const std::optional<Kivo::FirebaseUser>& firebaseUser);
    static void InitAdjustService(const std::string& firebaseId,
                                  KivoSDKInitConfig::DeeplinkCallback onDeeplinkCallback);
    static void OnAdjustInitComplete(const std::string& adjustDeviceId);
    static void OnGetGoogleAdId(const std::string& googleAdId);

    // Consent, notifications and ads
    void StartConsentFlow();
    void OnKivoConsentOver(std::int32_t code);
    void AdServiceHandler();
    static void InitNotiPermission();
    static void CheckNotiPermission();
    static void UploadPushEnabled(bool enabled, std::uint64_t call);
    static void StartAdService(std::optional<AdsInitSpec> spec);
    static void ForwardAdEvents();
    static void OnAdsInitComplete();

    // Debug panel
    static void InitDebuggerLayout();
    static void OnDebuggerClosed();
    static void StartAndroidDebugCmds();

    // Analytics
    static void SetSDKEventPriority();
    static void ReportBasicUserProperties();
    static void SetUID(std::string_view uid);
    static void LogSDKInfo(Seconds time);

    std::shared_ptr<KivoSDKInitConfig> _initConfig = KivoSDKInitConfig::Builder().Build();
    std::optional<Kivo::FirebaseUser> _firebaseUser;
    /// Made by the first Init, and kept by the later ones.
    std::optional<Network::NetworkStatusMonitor> _networkStatusMonitor;
    UpdaterList _updaters;
    bool _hasConsentCalled = false;
    bool _adServiceHasStarted = false;
};

} // namespace Kivo
