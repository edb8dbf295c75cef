/*
 * Runs a one-screen game on top of the SDK. OnStart starts the SDK, wires the buttons to it and
 * launches Greet, which fills in the texts once their assets have loaded. From then on OnFrame
 * keeps four buttons in step with what the SDK has ready, and clicks lead to level logs, ads or
 * coins. Coins live in the preferences and the best level in the SDK, so ShowProgress reads both
 * afresh after a change.
 */
#include "sample/gameplay/sample_game.h"

#include <algorithm>

#include "platform/engine/core/log.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/data/text.h"
#include "platform/package/packages.h"
#include "sdk/facade/kivo_sdk.h"

using namespace Kivo;

namespace {

// Shared by the default given to Init and the read in EarnCoins, which have to name the same
// value.
constexpr const char* CoinsPerAdKey = "coins_per_ad";
// Coins saved by earlier runs are found under this key; a new name would start players at zero.
constexpr const char* SavedCoinsKey = "sample_coins";

int Coins() {
    return Preferences::Instance().GetInt(SavedCoinsKey);
}

} // namespace

void SampleGame::Describe(TypeBuilder<SampleGame>& type) {
    type.Field("_title", &SampleGame::_title)
        .Field("_motd", &SampleGame::_motd)
        .Field("_progress", &SampleGame::_progress)
        .Field("_level", &SampleGame::_level)
        .Field("_banner", &SampleGame::_banner)
        .Field("_interstitial", &SampleGame::_interstitial)
        .Field("_rewarded", &SampleGame::_rewarded)
        .Field("_debugPanel", &SampleGame::_debugPanel);
}

void SampleGame::OnStart() {
    // Init returns at once. Login, remote values, consent and ads follow by themselves.
    KivoSDK::Init(KivoSDKInitConfig::Builder()
                      .SetAutoRecordFinishedLevels(true)
                      .SetDefaultRemoteData(ValueMap{{CoinsPerAdKey, 1}})
                      .Build());
    KivoSDK::SetScreen("home");

    // A listener made of a component and its method is safe to call after the component is gone.
    const Listener<> onRewarded(this, &SampleGame::EarnCoins);
    // The lambda holds its own copy of the listener, as the local one is gone when OnStart
    // returns.
    _rewarded->Clicked += [onRewarded] { KivoSDK::ShowRewardAd("free_coins", onRewarded); };
    _interstitial->Clicked += [] { KivoSDK::ShowInterstitialAd("between_levels"); };
    _banner->Clicked += {this, &SampleGame::ToggleBanner};
    _level->Clicked += {this, &SampleGame::PlayLevel};
    _debugPanel->Clicked += KivoSDK::ShowDebugger;

    ShowProgress();
    StartTask(Greet());
}

void SampleGame::OnFrame() {
    // Polled each frame, so a button also closes again when its ad is no longer ready. Autoplay
    // waits on this same flag before it clicks.
    _banner->interactable = KivoSDK::IsAdsReady();
    _interstitial->interactable = KivoSDK::IsInterstitialAdReady();
    _rewarded->interactable = KivoSDK::IsRewardAdReady();
    _debugPanel->interactable = KivoSDK::IsServiceReady();
}

Task SampleGame::Greet() {
    // Both loads are requested before the first wait, so the second need not wait for the first to
    // finish.
    const AssetHandle title = Packages::DefaultPackage().LoadAsset("title.txt");
    const AssetHandle motd = Packages::DefaultPackage().LoadAsset("motd.txt");
    co_await title;
    co_await motd;
    _title->SetText(std::string(Text::Trim(title.Text())));
    _motd->SetText(std::string(Text::Trim(motd.Text())));
    Debug::Log(Format("sample ready: {} / {}", _title->Text(), _motd->Text()));
}

void SampleGame::PlayLevel() {
    // With a best level of 4 this logs the start and end of level 5. Nothing here stores the
    // level; that is left to the SDK's automatic recording, switched on in OnStart.
    const int level = KivoSDK::BLevel() + 1;
    KivoSDK::LogLevelStart(level);
    KivoSDK::LogLevelEnd(level, "success");
    ShowProgress();
}

void SampleGame::ToggleBanner() {
    _bannerShown = !_bannerShown;
    if (_bannerShown) {
        KivoSDK::ShowBanner("home");
    } else {
        KivoSDK::HideBanner();
    }
}

void SampleGame::EarnCoins() {
    // A remote value is outside input like any other.
    const int earned = std::clamp(KivoSDK::GetRemoteInt(CoinsPerAdKey, 1), 1, 100);
    // Has to come before the calls below, which read the new total back through Coins(): 20 saved
    // and 5 earned report 25.
    Preferences::Instance().SetInt(SavedCoinsKey, Coins() + earned);
    KivoSDK::LogEarnVirtualCurrencyByAds("coin", earned, Coins());
    KivoSDK::SetUserCoin(Coins());
    ShowProgress();
}

void SampleGame::ShowProgress() {
    _progress->SetText(Format("Best level: {}   Coins: {}", KivoSDK::BLevel(), Coins()));
    Debug::Log("sample progress: " + _progress->Text());
}
