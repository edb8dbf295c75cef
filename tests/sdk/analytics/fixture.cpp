/*
 * Brings the app to the states that the analytics tests start from, and turns recorded service
 * calls into texts and maps for matchers. OnStarted prepares settings, device and journal, and the
 * opening helpers then drive Analytics through its start-up callbacks in a fixed order. All
 * readers query the one shared Journal, so their results cover the calls made since it was last
 * cleared.
 */
#include "tests/sdk/analytics/fixture.h"

#include "desktop/standins/install.h"
#include "platform/engine/data/text.h"
#include "sdk/foundation/facebook/fb_service.h"
#include "sdk/foundation/firebase/firebase_util.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "sdk/foundation/logging/log.h"
#include "sdk/foundation/settings/kivo_settings.h"

namespace Kivo::Testing {

void AnalyticsTest::OnStarted() {
    WriteResource("KivoSettings.json", R"({"VXMSetting": {"appID": "app-7"}})");
    DeviceProfile::Instance().Set("device", "id", DeviceId);
    InstallStandIns();
    Journal::Instance().Keep();
    Log::SetLogLevel(LogLevel::Max);
    Log::SetLogFile(false);
}

void AnalyticsTest::AddAdjustTokens(const Texts& eventNames) {
    for (const std::string& name : eventNames) {
        KivoSettings::Instance()->AnalyticsSetting.adjustEventList.push_back({name, name, "ios"});
    }
}

void AnalyticsTest::CheckFirebase(bool available) {
    // Both tokens are stamped with the present second of the app's own clock, so they count as
    // just issued whatever time a test runs at.
    const auto now = std::chrono::floor<std::chrono::seconds>(Clock::UtcNow()).time_since_epoch().count();
    VXMConfig::SetVXM_UID("user-1");
    VXMConfig::SetVXM_AUTH_TOKEN("access-token");
    VXMConfig::SetVXM_AUTH_TOKEN_TIME(static_cast<std::int32_t>(now));
    VXMConfig::SetFIREBASE_AUTH_TOKEN("firebase-token");
    VXMConfig::SetVXM_FIREBASE_TOKEN_TIME(static_cast<std::int32_t>(now));
    DeviceProfile::Instance().Set("firebase", "available", available);
    FirebaseUtil::SetAutoFetchFcmToken(false);
    FirebaseUtil::Init({}, {}, {}, {});
    Frames(10);
    // A failed ASSERT leaves this helper but not the test that called it, and the journal then
    // keeps its entries.
    ASSERT_EQ(FirebaseUtil::IsReady(), available);
    Journal::Instance().Clear();
}

void AnalyticsTest::StartFacebook() {
    FBService::Instance()->StartService(Analytics::OnFBInitComplete);
    Frames();
}

void AnalyticsTest::OpenAllSinks() {
    Analytics::Init();
    CheckFirebase();
    Analytics::OnFirebaseInitCompleted();
    Analytics::OnAdjustInitComplete();
    StartFacebook();
    Analytics::InitKivoAnalyticService("firebase-1");
    // Opens the agent's sink now instead of after the delay that the line above starts. It needs
    // the user id, which CheckFirebase has set.
    Analytics::ShouldFlushKivoEvents();
    Journal::Instance().Clear();
    ClearLog();
}

Texts AnalyticsTest::CallsTo(std::string_view service, std::string_view call) {
    Texts calls;
    for (const JournalEntry& entry : Journal::Instance().Calls(service, call)) {
        Texts arguments;
        for (const auto& argument : entry.arguments) {
            // Just the values are kept, so an event without data and with priority 10 reads
            // "logEvent(one,,10)".
            arguments.push_back(argument.second.ToString());
        }
        calls.push_back(entry.call + "(" + Text::Join(arguments, ",") + ")");
    }
    return calls;
}

Texts AnalyticsTest::EventsAt(std::string_view sink) {
    Texts names;
    for (const JournalEntry& entry : Journal::Instance().Calls(sink, "logEvent")) {
        names.push_back(entry.Argument("name"));
    }
    return names;
}

std::vector<ValueMap> AnalyticsTest::ParametersAt(std::string_view sink) {
    std::vector<ValueMap> maps;
    for (const JournalEntry& entry : Journal::Instance().Calls(sink, "logEvent")) {
        maps.push_back(entry.parameters);
    }
    return maps;
}

} // namespace Kivo::Testing
