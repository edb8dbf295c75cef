/*
 * Stands in for the ad mediation SDK: it records each call and passes on those that have a visible
 * effect. Banners live in one object per unit, while interstitials and rewarded ads each have a
 * single player that tracks its ready units. Results come back later through callbacks, not as
 * return values. Targeting, logging and extra parameters end at the record.
 */
#include "desktop/standins/ads/mediation_stand_in.h"

#include "desktop/standins/placeholder.h"
#include "platform/engine/core/device.h"
#include "platform/engine/data/text.h"
#include "platform/services/display.h"
#include "platform/services/services.h"

namespace Kivo {

void MediationStandIn::SetSdkKey(const std::string& key) {
    // Records the length alone, which keeps the key itself out of the journal.
    Record("setSdkKey", {{"length", key.size()}});
}

void MediationStandIn::SetUserId(const std::string& id) {
    Record("setUserId", {{"id", id}});
}

void MediationStandIn::SetVerboseLogging(bool on) {
    Record("setVerboseLogging", {{"on", on}});
}

void MediationStandIn::SetExtraParameter(const std::string& key, const std::string& value) {
    Record("setExtraParameter", {{"key", key}, {"value", value}});
}

void MediationStandIn::SetMuted(bool muted) {
    Record("setMuted", {{"muted", muted}});
}

void MediationStandIn::InitializeSdk() {
    Record("initializeSdk");
    // With any reply but Ok, the initialised event never comes and the flag keeps its value.
    if (ReplyTo("initializeSdk") == Reply::Ok) {
        Tasks::Start(FinishInitializing());
    }
}

// Waits a frame, so the event does not fire inside InitializeSdk and the caller can still
// subscribe after that call. The flag is set before the event, so listeners already see the SDK as
// initialised.
Task MediationStandIn::FinishInitializing() {
    co_await NextFrame();
    _initialized = true;
    SdkInitialized.Invoke({Device::Facts().region});
}

void MediationStandIn::ShowMediationDebugger() {
    Record("showMediationDebugger");
    // Without a display the call is recorded and nothing opens.
    if (Services::Find<IDisplay>()) {
        ShowPlaceholder("test_mediation_debugger",
                        "TEST MEDIATION DEBUGGER\n\nOn a phone, the mediation shows its own screen here.",
                        {{"Close", [] {}}});
    }
}

void MediationStandIn::ClearAllTargetingData() {
    Record("clearAllTargetingData");
}

void MediationStandIn::SetTargetingKeywords(const std::vector<std::string>& keywords) {
    Record("setTargetingKeywords", {{"keywords", Text::Join(keywords, ",")}});
}

void MediationStandIn::CreateBanner(const std::string& unit, BannerPosition position) {
    Record("createBanner",
           {{"unit", unit}, {"position", position == BannerPosition::TopCenter ? "top" : "bottom"}});
    // Creating a unit again keeps its first banner and position and just loads once more: "a" made
    // at the top and then at the bottom stays at the top. try_emplace builds the banner in place,
    // which it needs because it cannot be copied and its tasks hold its address. A new banner
    // stays hidden until ShowBanner.
    _banners.try_emplace(unit, unit, position, Banner).first->second.Load();
}

void MediationStandIn::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                               const std::string& value) {
    Record("setBannerExtraParameter", {{"unit", unit}, {"key", key}, {"value", value}});
}

void MediationStandIn::SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                                    const AndroidValue& value) {
    Record("setBannerLocalExtraParameter", {{"unit", unit}, {"key", key}, {"value", value.value}});
}

void MediationStandIn::SetBannerBackgroundColor(const std::string& unit, Color color) {
    Record("setBannerBackgroundColor",
           {{"unit", unit}, {"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}});
    // A colour set before the banner exists is recorded but not kept for later.
    if (const auto banner = _banners.find(unit); banner != _banners.end()) {
        banner->second.SetBackground(color);
    }
}

void MediationStandIn::ShowBanner(const std::string& unit) {
    Switch("showBanner", unit, &BannerStandIn::SetVisible, true);
}

void MediationStandIn::HideBanner(const std::string& unit) {
    Switch("hideBanner", unit, &BannerStandIn::SetVisible, false);
}

void MediationStandIn::StartBannerAutoRefresh(const std::string& unit) {
    Switch("startBannerAutoRefresh", unit, &BannerStandIn::SetAutoRefresh, true);
}

void MediationStandIn::StopBannerAutoRefresh(const std::string& unit) {
    // Stops further refreshes only; the current ad stays on screen and a load already under way
    // still answers.
    Switch("stopBannerAutoRefresh", unit, &BannerStandIn::SetAutoRefresh, false);
}

// Shared path of the four on/off calls, with the setter given as a member pointer. The call is
// recorded before the lookup, so one for an unknown unit shows up in the journal though it changes
// nothing.
void MediationStandIn::Switch(std::string_view call, const std::string& unit,
                              void (BannerStandIn::*setter)(bool), bool on) {
    Record(call, {{"unit", unit}});
    if (const auto banner = _banners.find(unit); banner != _banners.end()) {
        (banner->second.*setter)(on);
    }
}

void MediationStandIn::SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                          const AndroidValue& value) {
    Record("setInterstitialLocalExtraParameter", {{"unit", unit}, {"key", key}, {"value", value.value}});
}

void MediationStandIn::LoadInterstitial(const std::string& unit) {
    Record("loadInterstitial", {{"unit", unit}});
    // The answer follows a frame later at the earliest. Ready units form a set, so loading the
    // same unit twice still allows one show.
    _interstitials.Load(unit);
}

void MediationStandIn::ShowInterstitial(const std::string& unit, const std::string& placement,
                                        const std::string& customData) {
    Record("showInterstitial", {{"unit", unit}, {"placement", placement}, {"customData", customData}});
    // The placement travels with the ad into each callback, while the custom data goes no further
    // than the journal.
    _interstitials.Show(unit, placement);
}

void MediationStandIn::SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                                        const AndroidValue& value) {
    Record("setRewardedAdLocalExtraParameter", {{"unit", unit}, {"key", key}, {"value", value.value}});
}

void MediationStandIn::LoadRewardedAd(const std::string& unit) {
    Record("loadRewardedAd", {{"unit", unit}});
    // Rewarded ads have their own set of ready units, so loading a unit as an interstitial does
    // not make it ready here.
    _rewardedAds.Load(unit);
}

void MediationStandIn::ShowRewardedAd(const std::string& unit, const std::string& placement,
                                      const std::string& customData) {
    Record("showRewardedAd", {{"unit", unit}, {"placement", placement}, {"customData", customData}});
    // Showing a unit that is not ready is allowed and ends in DisplayFailed on a later frame.
    _rewardedAds.Show(unit, placement);
}

} // namespace Kivo
