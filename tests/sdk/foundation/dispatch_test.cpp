#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>

#include "platform/engine/async/main_thread.h"
#include "platform/engine/scene/scene.h"
#include "sdk/foundation/runtime/event_bus.h"
#include "sdk/foundation/runtime/kivo_sdk_callback.h"
#include "sdk/foundation/runtime/loom.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class DispatchTest : public AppTest {
protected:
    std::function<void()> Note(const std::string& name) {
        return [this, name] { ran.push_back(name); };
    }

    /// A listener that notes its name and the event's text body.
    EventBus::Callback Hear(const std::string& name) {
        return [this, name](const std::any& body) {
            EXPECT_TRUE(MainThread::IsCurrent());
            ran.push_back(name + ":" + std::any_cast<const char*>(body));
        };
    }

    static void OnAnotherThread(const std::function<void()>& action) { std::thread(action).join(); }

    std::vector<std::string> ran;
};

using LoomTest = DispatchTest;

TEST_F(LoomTest, RunsActionsInOrderWhenTheyAreDue) {
    Loom::QueueOnMainThread(Note("late"), 0.5s);
    Loom::QueueOnMainThread(Note("overdue"), -1s);
    Loom::QueueOnMainThread([this] { Loom::QueueOnMainThread(Note("nested")); });
    Loom::QueueOnMainThread([] { throw std::runtime_error("broken action"); });
    Loom::QueueOnMainThread(Note("plain"));
    Scene::Load(R"({"objects": []})");

    Frames();
    EXPECT_THAT(ran, ElementsAre("plain", "overdue"));
    EXPECT_TRUE(Logged("broken action", LogType::Exception));
    Advance(0.4s);
    EXPECT_THAT(ran, ElementsAre("plain", "overdue", "nested"));
    Advance(0.2s);
    EXPECT_THAT(ran, ElementsAre("plain", "overdue", "nested", "late"));
}

TEST_F(LoomTest, FirstUseOnAnotherThreadLeavesTheSceneToTheMainThread) {
    OnAnotherThread([this] {
        Loom::QueueOnMainThread(Note("one"));
        Loom::QueueOnMainThread(Note("two"));
    });
    EXPECT_THAT(Scene::Roots(), IsEmpty());

    Frames(2);
    EXPECT_THAT(ran, ElementsAre("one", "two"));
    EXPECT_EQ(Scene::Roots().size(), 1U);
}

TEST_F(LoomTest, ADisabledDispatcherIsNotReplaced) {
    Loom::Current()->SetEnabled(false);
    Loom::QueueOnMainThread(Note("dropped"));
    Frames(2);

    EXPECT_FALSE(Loom::Current());
    EXPECT_THAT(ran, IsEmpty());
    EXPECT_EQ(Lines(LogType::Warning).size(), 1U);
}

TEST_F(LoomTest, ANinthPoolActionWaitsForOneOfEightEvenIfThatThrows) {
    std::latch started(Loom::maxThreads);
    std::latch release(1);
    for (int count = 0; count < Loom::maxThreads; ++count) {
        Loom::RunAsync([&] {
            started.count_down();
            release.wait();
            throw std::runtime_error("dropped");
        });
    }
    started.wait();

    std::atomic<bool> ninthRan{false};
    std::thread caller([&] { Loom::RunAsync([&] { ninthRan = true; }); });
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(ninthRan);
    release.count_down();
    caller.join();
    Stop();

    EXPECT_TRUE(ninthRan);
    EXPECT_THAT(Lines(), IsEmpty());
}

using EventBusTest = DispatchTest;

TEST_F(EventBusTest, AnImmediateNameShadowsMainThreadListenersForGood) {
    const EventBus::Callback first = Hear("first");
    const EventBus::Callback second = Hear("second");
    EventBus::Bind("coin", first);
    EventBus::Bind("coin", second);
    EventBus::Bind("coin", first);
    EventBus::BindOnMainThread("coin", Hear("later"));
    EventBus::Send("coin", "1");
    EXPECT_THAT(ran, ElementsAre("first:1", "second:1"));

    EventBus::UnBind("coin", first);
    EventBus::UnBind("coin", second);
    EventBus::Send("coin", "2");
    Frames(2);
    EXPECT_EQ(ran.size(), 2U);
    EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(EventBusTest, MainThreadListenersHearAWorkerAndEachOtherInOneFrame) {
    const EventBus::Callback gone = Hear("gone");
    EventBus::BindOnMainThread("saved", [](const std::any&) { throw std::runtime_error("game bug"); });
    EventBus::BindOnMainThread("saved", gone);
    EventBus::BindOnMainThread("saved", Hear("saved"));
    EventBus::BindOnMainThread("saved", [](const std::any&) { EventBus::Send("shown", "b"); });
    EventBus::BindOnMainThread("shown", Hear("shown"));
    EventBus::UnBindOnMainThread("saved", gone);
    OnAnotherThread([] { EventBus::Send("saved", "a"); });
    EXPECT_THAT(ran, IsEmpty());

    Frames();
    EXPECT_THAT(ran, ElementsAre("saved:a", "shown:b"));
    EXPECT_THAT(Lines(LogType::Exception), ElementsAre("[EventBus] saved: std::runtime_error: game bug"));
}

TEST_F(EventBusTest, ReportsAMissingBusAndAnUnknownName) {
    OnAnotherThread([] { EventBus::Send("early"); });
    EventBus::Bind("coin", Hear("old bus"));
    EventBus::Instance()->Destroy();
    EventBus::Send("coin");

    EXPECT_THAT(Lines(LogType::Error), ElementsAre("[EventBus] EventBus is not ready",
                                                   "[EventBus] EventBus:: Fire event [coin] not found"));
}

using CallbackReceiverTest = DispatchTest;

TEST_F(CallbackReceiverTest, HandsPlugInMessagesToEveryRegistrationAcrossSceneLoads) {
    const Listener<const std::string&> listener = [this](const std::string& text) { ran.push_back(text); };
    KivoSDKCallback::AddCallback([](const std::string&) { throw std::runtime_error("game bug"); });
    KivoSDKCallback::AddCallback(listener);
    KivoSDKCallback::AddCallback(listener);
    Scene::Load(R"({"objects": []})");
    Scene::SendMessage("KivoCallback", "OnCallback", "twice");
    Frames();

    KivoSDKCallback::RemoveCallback(listener);
    Scene::SendMessage("KivoCallback", "OnCallback", "once");
    Scene::SendMessage("KivoCallback", "OnOther", "never");
    Frames();

    EXPECT_THAT(ran, ElementsAre("twice", "twice", "once"));
    EXPECT_THAT(Lines(LogType::Warning), ElementsAre(HasSubstr("OnOther")));
    EXPECT_THAT(Lines(LogType::Exception),
                ElementsAre("KivoSDKCallback::OnCallback: std::runtime_error: game bug",
                            "KivoSDKCallback::OnCallback: std::runtime_error: game bug"));
}

} // namespace
} // namespace Kivo::Testing
