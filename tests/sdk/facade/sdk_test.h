#pragma once

#include "desktop/standins/device_profile.h"
#include "desktop/standins/journal.h"
#include "sdk/facade/kivo_sdk.h"
#include "sdk/facade/sdk_types.h"
#include "sdk/foundation/backend/server_const.h"
#include "tests/sdk/support/backend_app_test.h"

namespace Kivo::Testing {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

/// The whole SDK on the stand-ins, with the development back end and the sample's settings.
class SdkTest : public BackendAppTest {
protected:
    void SetUp() override {
        BackendAppTest::SetUp();
        CopyResources("sample/resources");
    }

    void OnStarted() override {
        BackendAppTest::OnStarted();
        RegisterSdkTypes();
    }

    static KivoSDKInitConfigBuilder Options() { return KivoSDKInitConfig::Builder(); }

    /// Calls Init and lets everything happen that needs no time to pass.
    void StartSdk(const KivoSDKInitConfigBuilder& builder = Options()) {
        KivoSDK::Init(builder.Build());
        Play();
    }

    static void Profile(std::string_view json) { DeviceProfile::Instance().Load(json); }

    static std::vector<JournalEntry> Calls(std::string_view service, std::string_view call) {
        return Journal::Instance().Calls(service, call);
    }

    /// One argument of each such call.
    static std::vector<std::string> Arguments(std::string_view service, std::string_view call,
                                              std::string_view argument) {
        std::vector<std::string> texts;
        for (const JournalEntry& entry : Calls(service, call)) {
            texts.push_back(entry.Argument(argument));
        }
        return texts;
    }

    static std::vector<std::string> EventNames(std::string_view sink) {
        return Arguments(sink, "logEvent", "name");
    }

    /// The latest value that Firebase was given; "(none)" without one.
    static std::string UserProperty(std::string_view name) {
        std::string value = "(none)";
        for (const JournalEntry& entry : Calls("firebaseAnalytics", "setUserProperty")) {
            if (entry.Argument("name") == name) {
                value = entry.Argument("value");
            }
        }
        return value;
    }

    /// Which formats the mediation was asked for, as in "banner interstitial rewarded".
    static std::string LoadedFormats() {
        return std::string(Calls("mediation", "createBanner").empty() ? "" : "banner ") +
               (Calls("mediation", "loadInterstitial").empty() ? "" : "interstitial ") +
               (Calls("mediation", "loadRewardedAd").empty() ? "" : "rewarded");
    }
};

} // namespace Kivo::Testing
