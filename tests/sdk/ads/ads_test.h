#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "desktop/standins/device_profile.h"
#include "desktop/standins/install.h"
#include "desktop/standins/journal.h"
#include "platform/services/mediation.h"
#include "sdk/ads/service/ad_service.h"
#include "sdk/analytics/analytics.h"
#include "sdk/foundation/logging/log.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {

using Texts = std::vector<std::string>;

/// An app with ad settings and the stand-ins, whose analytics events reach Firebase at once.
class AdsTest : public AppTest {
protected:
    void OnStarted() override {
        WriteResource("KivoSettings.json", R"({
            "ADSetting": {"SDK_KEY": "key", "Android_Banner_ID": "banner",
                          "Android_Interstitial_ID": "inter", "Android_Rewarded_ID": "reward"},
            "AmazonSetting": {"Android": {"appID": "amazon-app", "bannerSlotID": "a-banner",
                                          "interSlotID": "a-inter", "rewardSlotID": "a-reward"}},
            "PubmaticSetting": {"Android": {"storeUrl": "https://store.invalid/app", "bannerUnitID": "pm-banner",
                                            "interUnitID": "pm-inter", "rewardUnitID": "pm-reward"}}})");
        InstallStandIns();
        Log::SetLogLevel(LogLevel::Max);
        Analytics::Init();
        Analytics::OnFirebaseInitCompleted();
        Journal::Instance().Keep();
    }

    static ADService& Ads() { return ADService::Instance(); }
    static IMediation& Mediation() { return Services::Get<IMediation>(); }

    static void SetDevice(std::string_view service, std::string_view setting, Value value) {
        DeviceProfile::Instance().Set(service, setting, std::move(value));
    }

    /// Starts the service and lets the loads of the spec finish.
    void StartAds(const AdsInitSpec& spec = AdsInitSpec::BuildDefault()) {
        Ads().StartService({}, spec);
        Frames(3);
    }

    static void ClearJournal() { Journal::Instance().Clear(); }

    /// The calls that a stand-in received, as "call(argument, ...)".
    static Texts Calls(std::string_view service, std::string_view call = "") {
        Texts calls;
        for (const JournalEntry& entry : Journal::Instance().Calls(service, call)) {
            std::string arguments;
            for (const auto& [name, value] : entry.arguments) {
                arguments += ", " + value.ToString();
            }
            // Each argument was added with a leading ", ", so two characters are cut from the
            // front: ", 1, 2" becomes "1, 2". Without arguments the text is empty, the erase
            // removes nothing and the result is "call()".
            calls.push_back(entry.call + "(" + arguments.erase(0, 2) + ")");
        }
        return calls;
    }

    /// The analytics events whose name starts with the prefix, as "name key=value ...".
    static Texts Events(std::string_view prefix = "", std::string_view sink = "firebaseAnalytics") {
        Texts events;
        for (const JournalEntry& entry : Journal::Instance().Calls(sink, "logEvent")) {
            if (entry.Argument("name").starts_with(prefix)) {
                events.push_back(entry.Argument("name") + Describe(entry.parameters));
            }
        }
        return events;
    }

    // Puts a space before each pair, so the text can be appended straight to an event name, and an
    // empty map adds nothing. Pairs keep the map's own order, which the expected strings depend
    // on.
    static std::string Describe(const ValueMap& map) {
        std::string text;
        for (const auto& [key, value] : map) {
            text += " " + key + "=" + value.ToString();
        }
        return text;
    }
};

} // namespace Kivo::Testing
