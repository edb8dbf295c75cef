#include <mutex>

#include "desktop/standins/device_profile.h"
#include "desktop/standins/install.h"
#include "desktop/standins/journal.h"
#include "platform/engine/data/preferences.h"
#include "platform/services/android_bridge.h"
#include "platform/services/permissions.h"
#include "sdk/extras/notifications/notification_service.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* PostPermission = "android.permission.POST_NOTIFICATIONS";

/// Keeps the open dialogs, for the test to answer.
class OpenDialogs final : public IPermissions {
public:
    // Saying no here makes each request open a dialog, even after an earlier one was granted.
    bool HasUserAuthorizedPermission(const std::string&) override { return false; }
    void RequestUserPermission(const std::string&, std::shared_ptr<PermissionCallbacks> callbacks) override {
        requests.push_back(std::move(callbacks));
    }

    // In the order of the requests, so index 0 is the first dialog. Sharing ownership keeps the
    // callbacks usable after the app has stopped.
    std::vector<std::shared_ptr<PermissionCallbacks>> requests;
};

class NotificationsTest : public AppTest {
protected:
    void OnStarted() override {
        InstallStandIns();
        Journal::Instance().Keep();
    }

    // The label goes in front of the status, so "first " and granted give "first granted" and show
    // whose callback ran.
    void Request(const std::string& label = "") {
        NotificationService::RequestPermission(
            [this, label](const std::string& status) { answers.push_back(label + status); });
    }

    static std::shared_ptr<OpenDialogs> HoldDialogs() {
        auto dialogs = std::make_shared<OpenDialogs>();
        Services::Provide<IPermissions>(dialogs);
        return dialogs;
    }

    static std::string Saved() { return Preferences::Instance().GetString("SavedNotiPermStatus"); }

    std::vector<std::string> answers;
};

TEST_F(NotificationsTest, EveryRequestIsAnsweredOnceAndItsStatusSaved) {
    const struct {
        const char* device;
        const char* status;
        std::size_t dialogs;
        std::size_t channels;
    } cases[] = {
        {R"({"notifications": {"permission": "Allowed"}})", "granted", 0, 0},
        {R"({"notifications": {"permission": "NotificationsBlockedForApp"}})", "granted", 0, 0},
        {R"({"android": {"SDK_INT": 32}})", "granted", 0, 1},
        {R"({"android": {"SDK_INT": 33}})", "granted", 1, 0},
        {R"({"android": {"SDK_INT": "fail"}})", "granted", 1, 0},
        {R"({"notifications": {"answer": "deny"}})", "denied", 1, 0},
        {R"({"notifications": {"answer": "denyForever"}})", "denied", 1, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.device);
        // A new install, which has neither the preferences nor the answer that the phone kept.
        Stop();
        // The folder may go only between Stop and Start, when no app is running on it.
        std::filesystem::remove_all(options.dataFolder);
        Start();
        // The fixture outlives the restart, so answers of the case before would still be here.
        answers.clear();
        DeviceProfile::Instance().Load(each.device);

        Request();
        Settle();
        EXPECT_THAT(answers, ElementsAre(each.status));
        EXPECT_EQ(Saved(), each.status);
        EXPECT_EQ(NotificationService::IsPermissionGranted(), Saved() == "granted");
        EXPECT_THAT(Journal::Instance().Calls("notifications", "requestPermission"), SizeIs(each.dialogs));
        EXPECT_THAT(Journal::Instance().Calls("notifications", "registerChannel"), SizeIs(each.channels));
    }
}

TEST_F(NotificationsTest, TheUsersAnswerOutlivesTheRun) {
    Request();
    Settle();
    KillAndRestart();
    Request();
    Settle();
    EXPECT_THAT(answers, ElementsAre("granted", "granted"));
    // The second run answers from the phone's kept permission and opens no dialog of its own.
    EXPECT_THAT(Journal::Instance().Calls("notifications", "requestPermission"), IsEmpty());
    EXPECT_TRUE(NotificationService::IsPermissionGranted());

    // The next starts have no device file, whose dialog would grant.
    answers.clear();
    DeviceProfile::Instance().Load(R"({"notifications": {"permission": "Denied", "answer": "denyForever"}})");
    Request();
    Settle();
    KillAndRestart();
    Request();
    Settle();
    KillAndRestart();
    Request();
    Settle();
    // The phone keeps a denial for good: the two later runs do not load that profile again and
    // still get "denied".
    EXPECT_THAT(answers, ElementsAre("denied", "denied", "denied"));
    EXPECT_FALSE(NotificationService::IsPermissionGranted());

    // The same permission without a lasting denial lets the dialog open again, and it grants.
    DeviceProfile::Instance().Load(R"({"notifications": {"permission": "Denied"}})");
    Request();
    Settle();
    EXPECT_THAT(answers, ElementsAre("denied", "denied", "denied", "granted"));
}

TEST_F(NotificationsTest, OnlyGetStatusAsksThePlatform) {
    DeviceProfile::Instance().Set("notifications", "permission", "Allowed");
    // Nothing has been saved yet, so the answer is no although the platform allows it. GetStatus
    // then asks the platform and saves what it hears.
    EXPECT_FALSE(NotificationService::IsPermissionGranted());
    EXPECT_EQ(NotificationService::GetStatus(), "granted");
    EXPECT_THAT(LinesWith("UpdateNotiStatus:granted  |  UserPermissionToPost:Allowed", LogType::Warning),
                SizeIs(2));

    DeviceProfile::Instance().Set("notifications", "permission", "NotificationsBlockedForApp");
    // The saved "granted" still counts after the platform has changed, until GetStatus asks again.
    EXPECT_TRUE(NotificationService::IsPermissionGranted());
    EXPECT_EQ(NotificationService::GetStatus(), "denied");
}

TEST_F(NotificationsTest, SavedStatusStandsInForAFailingPlatform) {
    Request();
    Settle();
    // The restart keeps the preferences, where "granted" was saved, while the platform query is
    // made to fail for this run.
    Restart();
    DeviceProfile::Instance().Set("notifications", "userPermissionToPost", "fail");
    EXPECT_EQ(NotificationService::GetStatus(), "granted");
    EXPECT_THAT(Lines(LogType::Error), SizeIs(2));
}

TEST_F(NotificationsTest, EveryWaitingRequestIsAnsweredOnceByTheFirstAnswerForItsPermission) {
    const auto dialogs = HoldDialogs();
    Request("first ");
    Request("second ");
    // One answer serves both waiting requests, so the second caller does not depend on its own
    // dialog.
    dialogs->requests[0]->PermissionGranted.Invoke(PostPermission);
    EXPECT_THAT(answers, ElementsAre("first granted", "second granted"));
    // Nobody is waiting for these three answers. They call no one, but each is still saved, and
    // the last one leaves "denied".
    dialogs->requests[1]->PermissionDenied.Invoke(PostPermission);
    dialogs->requests[1]->PermissionGranted.Invoke(PostPermission);
    dialogs->requests[0]->PermissionDenied.Invoke(PostPermission);
    EXPECT_EQ(Saved(), "denied");

    Request("third ");
    // An answer for a different permission leaves the third request waiting.
    dialogs->requests[2]->PermissionGranted.Invoke("android.permission.CAMERA");
    EXPECT_THAT(answers, ElementsAre("first granted", "second granted"));
    EXPECT_EQ(Saved(), "granted");
}

// As a game meets it, with the system's answers on their own threads.
TEST_F(NotificationsTest, TwoRequestsBeforeTheAnswerAreEachAnsweredOnce) {
    for (const char* answer : {"grant", "deny", "denyForever"}) {
        SCOPED_TRACE(answer);
        Stop();
        std::filesystem::remove_all(options.dataFolder);
        Start();
        DeviceProfile::Instance().Set("notifications", "answer", answer);
        // The system answers on its own threads, so the list needs a lock both for writing and for
        // reading. Both are locals held by reference, and Settle has to let the answers arrive
        // before they go out of scope.
        std::mutex mutex;
        std::vector<std::string> heard;
        for (const char* label : {"first ", "second "}) {
            NotificationService::RequestPermission([&mutex, &heard, label](const std::string& status) {
                const std::lock_guard lock(mutex);
                heard.push_back(label + status);
            });
        }
        Settle();
        const std::string status = std::string_view(answer) == "grant" ? "granted" : "denied";
        const std::lock_guard lock(mutex);
        // The threads may finish in either order, so just the set of answers is fixed.
        EXPECT_THAT(heard, testing::UnorderedElementsAre("first " + status, "second " + status));
    }
}

TEST_F(NotificationsTest, ACallbackMayAskAgain) {
    const auto dialogs = HoldDialogs();
    NotificationService::RequestPermission([this](const std::string&) { Request(); });
    // The denial runs the outer callback, which asks again at once. The new request must wait for
    // its own dialog and not be served by the denial now being handed out; at(1) throws if no
    // second dialog was opened.
    dialogs->requests.at(0)->PermissionDenied.Invoke(PostPermission);
    dialogs->requests.at(1)->PermissionGranted.Invoke(PostPermission);
    EXPECT_THAT(answers, ElementsAre("granted"));
}

TEST_F(NotificationsTest, AnAnswerAfterShutdownReachesNobody) {
    const auto dialogs = HoldDialogs();
    Request();
    Stop();
    // The dialog outlived the app, so its late answer must find no callback to run.
    dialogs->requests.at(0)->PermissionGranted.Invoke(PostPermission);
    EXPECT_THAT(answers, IsEmpty());
}

TEST_F(NotificationsTest, TheEditorGrantsAfterASecond) {
    // Without an Android bridge the service acts as in the editor, where the status is
    // undetermined and no dialog is involved.
    Services::Provide<IAndroidBridge>(nullptr);
    EXPECT_EQ(NotificationService::GetStatus(), "not_determined");
    Request();
    Request("again ");
    // Nothing has arrived at 900 ms, and both requests are answered by 1100 ms.
    Advance(900ms);
    EXPECT_THAT(answers, IsEmpty());
    Advance(200ms);
    EXPECT_THAT(answers, ElementsAre("granted", "again granted"));
    EXPECT_TRUE(NotificationService::IsPermissionGranted());
}

TEST_F(NotificationsTest, IosAnswersWithTheSavedStatus) {
    Preferences::Instance().SetString("SavedNotiPermStatus", "denied");
    options.platform = RuntimePlatform::IPhone;
    // Both the saved status and the platform have to be in place before the new run begins.
    Restart();
    Request();
    // The answer is there without Settle, so the callback ran inside the request itself.
    EXPECT_THAT(answers, ElementsAre("denied"));
    EXPECT_TRUE(Logged("[SDK][Noti][iOS] --- Already has Status: denied"));
}

TEST_F(NotificationsTest, APlatformWithoutAnAgentIsDenied) {
    options.platform = RuntimePlatform::WebGL;
    Restart();
    Request();
    // With no agent for the platform, a request is answered at once with the default status, and
    // GetStatus falls back to the same one.
    EXPECT_THAT(answers, ElementsAre("denied"));
    EXPECT_EQ(NotificationService::GetStatus(), "denied");
    EXPECT_THAT(LinesWith("Agent is missing, return default status: denied", LogType::Error), SizeIs(2));
}

} // namespace
} // namespace Kivo::Testing
