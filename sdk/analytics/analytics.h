#pragma once

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/adjust.h"
#include "sdk/analytics/event_model.h"
#include "sdk/analytics/recommended_names.h"

namespace Kivo {

/// The hub through which every event and user property passes on its way to the four sinks: the
/// publisher's agent, Firebase Analytics, Adjust and Facebook.
///
/// A sink holds what it is given, in memory, until it is told that its service is ready. Events and
/// properties given before Init are refused with a report. Any thread, unless an operation says otherwise.
///
/// The publisher's agent is ready only once the device has the user id of a back-end login, this start's or
/// one saved by an earlier start. A start before the device's first successful login that never reaches the
/// back end sends the agent none of its events, then or later; a later start sends them without the back end.
class Analytics : public RecommendedNames {
public:
    using EventSetting = Kivo::EventSetting;
    enum class CurrencyCategory { Reward, IapBuy, Igc, Props, Bonus, Behavior, Others };

    static constexpr std::string_view TAG = "[KA]";
    static constexpr bool IsDebug = false;
    static constexpr EventSetting DefaultEventSetting = EventSetting::GetDefaultSetting();
    static constexpr double TCH_02_VALUE = 0.2;

    /// The property names that the SDK itself reports.
    static constexpr std::array<std::string_view, 13> PredefinedMidWareProperties{
        "first_open_time", "device_id",   "user_id", "is_iap_user", "network",
        "adjust_id",       "android_id",  "idfv",    "idfa",        "att_status",
        "noti_perm",       "firebase_id", "ad_id"};

    static constexpr std::string_view CurrencyNameCoin = "coin";
    static constexpr std::string_view CurrencyNameCash = "cash";
    static constexpr std::string_view CurrencyNameDiamond = "diamond";
    static constexpr std::string_view CurrencyNameGem = "gem";
    static constexpr std::string_view CurrencyNameCrystal = "crystal";
    static constexpr std::string_view CurrencyNameWood = "wood";
    static constexpr std::string_view CurrencyNameStone = "stone";
    static constexpr std::string_view CurrencyNameIron = "iron";
    static constexpr std::string_view CurrencyNameOre = "ore";
    static constexpr std::string_view CurrencyNameGas = "gas";
    static constexpr std::string_view CurrencyNameGold = "gold";
    static constexpr std::string_view CurrencyNameSilver = "silver";
    static constexpr std::string_view CurrencyNameCopper = "copper";

    // Start-up. Main thread, except OnAdjustInitComplete and OnFBInitComplete.

    /// Also subscribes to the user id and the sign-up method that the login reports. Acts once.
    static void Init();
    /// Starts crash reporting and opens the Firebase sink, whatever the dependency check found.
    static void OnFirebaseInitCompleted();
    static void OnAdjustInitComplete();
    static void OnFBInitComplete();
    /// Starts the publisher's agent. Acts once, even when it fails.
    static void InitKivoAnalyticService(std::string_view firebaseId);
    static void OnKivoAnalyticsInitComplete();
    /// Opens the publisher's sink if the agent has started and the user id is known.
    static void ShouldFlushKivoEvents();

    static bool IsFirebaseReady();
    static bool IsKivoAnalyticsReady();
    /// Only records the game's wish; the hub behaves the same either way.
    static bool EnableDebugAnalytics();
    static void SetEnableDebugAnalytics(bool enable);

    // Events. No setting means all four sinks.

    static void Track(std::string_view key, const EventData& data = {},
                      std::optional<EventSetting> setting = {}, int priority = NoPriority);
    static void TrackEvent(std::string_view eventName, const EventData& data = {},
                           std::optional<EventSetting> eventSetting = {}, int priority = NoPriority);

    /// Empty, with a warning, when the settings have no token for the event. The settings are read once.
    static std::string GetAdjustEventToken(std::string_view eventName);
    /// Absent for an event without a token.
    static std::optional<AdjustTrackedEvent> CreateAdjustEvent(std::string_view eventName);

    // Identifiers and user properties, for the publisher's agent and Firebase.

    static void SetUid(std::string_view uid);
    static void SetBLevel(int bLevel);
    static void SetBPlay(int bPlay);
    static void SetAnalyticsExperimentGroup(std::string_view groupName);
    static void SetSignUpMethod(std::string_view methodName);
    static void SetDeviceId(std::string_view deviceId);
    static void SetFirstOpenTime(std::string_view firstOpenTime);
    static void SetIsIapUser(bool isIapUser);
    static void SetNetworkStatus(std::string_view networkStatus);
    static void SetAdjustDeviceId(std::string_view adjustId);
    static void SetAndroidId(std::string_view androidId);
    static void SetAttStatus(std::string_view attStatus);
    static void SetNotiPerm(std::string_view notiPrem);
    static void SetGoogleAdId(std::string_view adId);
    static void SetIDFV(std::string_view idfv);
    static void SetIDFA(std::string_view idfa);
    static void SetUserCreatedTime(std::string_view timestamp);
    /// A property that the game defines.
    static void SetUserProperty(std::string_view key, std::string_view value);
    /// Asks the publisher's agent for its success-rate report, at most once in 120 seconds.
    static void ReportEventSuccessRate();

    /// These two go straight to Firebase and are dropped while it is not ready.
    static void FirebaseSetUserProperty(std::string_view propertyName, std::string_view propertyValue);
    static void SetFirebaseUserId(std::string_view uid);

    // Crash reporting. Dropped before Init and while Firebase is not ready.

    static void LogCrashlytics(std::string_view msg, bool isException);
    static void LogCrashlytics(const std::exception& ex);

    // Game events. An entry of `extra` replaces the event's own entry of that key, or follows them.

    static void SetCurrentScreen(std::string_view screenName, std::string_view className);
    static void LevelStart(int level);
    static void LogLevelStart(int level, std::string_view levelName, std::string_view levelType,
                              std::string_view itemId, std::string_view startType, bool isReplay,
                              const ValueMap& extra = {});
    static void LogLevelEnd(int level, std::string_view result, std::string_view levelName,
                            std::string_view levelType, std::string_view itemId, int duration,
                            std::optional<int> step = {}, std::optional<int> score = {},
                            const ValueMap& extra = {});
    /// Sent only up to the settings' `levelEndSuccessNum`.
    static void TrackLevelEndSuccessEvent(const LevelEndSuccessEventData& eventData);
    static void LevelFirstEnd(std::string_view levelType, std::string_view levelName, int level,
                              std::string_view result, int duration, const ValueMap& extra = {});
    static void LevelUp(int level, std::string_view character, const ValueMap& extra = {});
    static void UnlockAchievement(std::string_view achievementID, const ValueMap& extra = {});
    static void HitPoints(std::string_view item_category, int hp_before, int hp, int hp_after,
                          const ValueMap& extra = {});
    static void IAPImp(std::string_view scene, const ValueMap& extra = {});
    static void IAPClose(std::string_view scene, const ValueMap& extra = {});
    static void IAPClick(std::string_view scene, std::string_view productId, std::string_view basePlanId,
                         std::string_view offerId, const ValueMap& extra = {});
    /// Adds the country and the network. Null data sends nothing.
    static void LogDevAudit(const EventData& data);

    // Virtual currency. The long forms reach Facebook directly, with the value to sum, and are not held.

    static std::string_view GetCategoryString(CurrencyCategory category);
    static void EarnVirtualCurrency(std::string_view currencyName, int value, int balance,
                                    std::string_view category, std::string_view itemName,
                                    std::string_view levelName, std::string_view scene,
                                    const ValueMap& extra = {});
    static void SpendVirtualCurrency(std::string_view currencyName, int value, int balance,
                                     std::string_view category, std::string_view itemName,
                                     std::string_view levelName, std::string_view scene,
                                     const ValueMap& extra = {});
    static void EarnVirtualCurrency(std::string_view virtual_currency_name, int value,
                                    std::string_view item_category, int balance, std::string_view sku,
                                    const ValueMap& extra = {});
    static void SpendVirtualCurrency(std::string_view virtual_currency_name, int value,
                                     std::string_view item_category, int balance, const ValueMap& extra = {});
    static void FBSpentCredits(int amount, std::string_view contentId, std::string_view contentType);

    // The life cycle of banner (Bads), interstitial (Iads) and rewarded (Rads) ads.

    static void TrackAdBadsLoad(const EventData& data) { TrackEvent("bads_load", data); }
    static void TrackAdBadsLoaded(const EventData& data) { TrackEvent("bads_loaded", data); }
    static void TrackAdBadsFailed(const EventData& data) { TrackEvent("bads_failed", data); }
    static void TrackAdBadsImp(const EventData& data) { TrackEvent("bads_imp", data); }
    static void TrackAdBadsClick(const EventData& data) { TrackEvent("bads_clk", data); }
    static void TrackAdBadsHide(int loadedTimes, int failTimes);

    static void TrackAdIadsLoad(const EventData& data) { TrackEvent("iads_load", data); }
    static void TrackAdIadsLoaded(const EventData& data) { TrackEvent("iads_loaded", data); }
    static void TrackAdIadsFailed(const EventData& data) { TrackEvent("iads_failed", data); }
    static void TrackAdIadsImp(const EventData& data) { TrackEvent("iads_imp", data); }
    static void TrackAdIadsClick(const EventData& data) { TrackEvent("iads_clk", data); }
    static void TrackAdIadsClose(const EventData& data) { TrackEvent("iads_close", data); }
    static void TrackAdIadsPaid(const EventData& data) { TrackEvent("iads_paid", data); }

    static void TrackAdRadsLoad(const EventData& data) { TrackEvent("rads_load", data); }
    static void TrackAdRadsLoaded(const EventData& data) { TrackEvent("rads_loaded", data); }
    static void TrackAdRadsFailed(const EventData& data) { TrackEvent("rads_failed", data); }
    static void TrackAdRadsImp(const EventData& data) { TrackEvent("rads_imp", data); }
    static void TrackAdRadsClick(const EventData& data) { TrackEvent("rads_clk", data); }
    static void TrackAdRadsClose(const EventData& data) { TrackEvent("rads_close", data); }
    static void TrackAdRadsPaid(const EventData& data) { TrackEvent("rads_paid", data); }
    /// The first one of an installation is also sent as "first_rads_rewarded".
    static void TrackAdRadsRewarded(const EventData& data);
    static void TrackAdRadsFirstRewarded(const EventData& data) { TrackEvent("first_rads_rewarded", data); }

    // Ad revenue and its two milestones.

    static void ADImpression(const EventData& data) { TrackEvent("ad_impression", data); }
    static void ADImpression(double value, std::string_view currency, std::string_view adPlatform,
                             std::string_view adSource, std::string_view adFormat, std::string_view adUnitId,
                             std::string_view adPlacement, std::string_view creativeId,
                             std::string_view reviewCreativeId);

    static double Tch001TargetValue();
    static double Tch02TargetValue();
    /// A value above 0 switches the second milestone on.
    static void SetTch02TargetValue(double value);
    /// While it is on, Facebook's purchase signal comes from the second milestone instead of the first.
    static bool EnableTch02Event();
    static void SetEnableTch02Event(bool enable);

    /// A value above 5 is reported as abnormal instead.
    static void Tch001ADRev(double value);
    static void Tch02ADRev(double value);
    static void TchAdAbnormalEvent(double value);
    /// Goes straight to Facebook, and is dropped while that is not available.
    static void FBPurchase(double revenue, std::string_view currency, std::string_view type,
                           std::string_view platform);
};

} // namespace Kivo
