/*
 * Runs tests of the engine's app-wide services inside the app that the AppTest fixture starts and
 * stops: slots, signals, the log event, listeners, the message bus and the state machine. Helper
 * types leave traces, by logging from destructors and node callbacks or by adding to a total that
 * the test owns. Several tests then compare the whole list of lines, so a call too many, too few
 * or out of order fails.
 */
#include "tests/support/app_test.h"

#include <csignal>
#include <thread>

#include "platform/engine/async/main_thread.h"
#include "platform/engine/core/event.h"
#include "platform/engine/core/slot.h"
#include "platform/engine/data/format.h"
#include "platform/engine/messaging/message_bus.h"
#include "platform/engine/messaging/state_machine.h"
#include "platform/engine/scene/scene_object.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;

struct Inner {
    ~Inner() { Debug::Log("inner gone"); }
    int value = 0;
};

struct Outer {
    ~Outer() { Debug::Log("outer gone"); }
    // Asks for the Inner slot while Outer is still being built, so Inner is complete first and, in
    // reverse order, goes last. The reference therefore stays valid throughout ~Outer.
    Inner& inner = Slot<Inner>();
};

TEST_F(AppTest, SlotsGoInReverseOrderAndStartAfreshWithTheNextApp) {
    Slot<Outer>().inner.value = 7;
    Stop();
    EXPECT_THAT(Lines(), ElementsAre("outer gone", "inner gone"));
    EXPECT_THROW(Slot<Inner>(), std::logic_error);
    Start();
    // The 7 written before Stop() is gone: the new app builds a new Inner instead of finding the
    // old one.
    EXPECT_EQ(Slot<Inner>().value, 0);
}

TEST_F(AppTest, RunEndsOnQuitAndOnSignals) {
    for (const int signal : {SIGINT, SIGTERM}) {
        EXPECT_EQ(App::Current().Run([signal] { std::raise(signal); }), 0);
    }
    EXPECT_EQ(App::Current().Run([] { App::Current().Quit(3); }), 3);
}

TEST_F(AppTest, TheLogEventRunsOnTheMainThreadAndNotForItsOwnLines) {
    std::vector<std::string> heard;
    Debug::MessageReceived() += [&](const std::string& line, const std::string&, LogType) {
        EXPECT_TRUE(MainThread::IsCurrent());
        heard.push_back(line);
        // Logged from within the listener, this would call it again without end if its own lines
        // raised the event; "echo" never reaches heard.
        Debug::LogError("echo");
    };
    // The join puts "worker" in the log before "main", yet it is heard second, because a worker's
    // line has to wait for the main thread.
    std::thread([] { Debug::Log("worker"); }).join();
    Debug::Log("main");
    Frames(2);
    EXPECT_THAT(heard, ElementsAre("main", "worker"));
}

void LogNumber(int number) {
    Debug::Log(std::to_string(number));
}

struct Counter final : Component {
    void Add(int number) { *total += number; }
    int* total = nullptr;
};

TEST_F(AppTest, EqualListenersCanBeRemovedAndDestroyedOnesAreSkipped) {
    int total = 0;
    const auto counter = SceneObject::Create("counter")->AddComponent<Counter>();
    counter->total = &total;
    Event<int> event;
    // Two rounds leave two equal copies of each listener, and each -= below takes away one.
    // Invoke(1) thus logs "1" once and brings total to 1.
    for (int round = 0; round < 2; ++round) {
        event += LogNumber;
        event += {counter.Get(), &Counter::Add};
    }
    event -= LogNumber;
    event -= {counter.Get(), &Counter::Add};
    event.Invoke(1);
    counter->Destroy();
    Frames();
    event.Invoke(2);

    EXPECT_THAT(Lines(), ElementsAre("1", "2"));
    EXPECT_EQ(total, 1);
}

TEST(EventTest, ListenersMayChangeTheEventWhileItIsRaised) {
    std::string calls;
    auto event = std::make_unique<Event<>>();
    *event += [&, name = std::string(40, 'a')] {
        // Set drops the running listener and the one that adds "b", so the first Invoke gives just
        // "a". The event must keep the running closure alive: name is read after this call, and
        // its 40 characters live on the heap.
        event->Set([&] {
            // Destroys the event during its own Invoke, which may not touch the event's members
            // once this listener returns.
            event.reset();
            calls += "c";
        });
        calls += name.front();
    };
    *event += [&] { calls += "b"; };

    event->Invoke();
    EXPECT_EQ(calls, "a");
    event->Invoke();
    EXPECT_EQ(calls, "ac");
}

struct Ping : IEventMessage {};
struct LoudPing : Ping {};

TEST_F(AppTest, MessagesReachTheListenersOfTheirExactTypeWhileTheirGroupLasts) {
    MessageBus::Initialize();
    EXPECT_THROW(MessageBus::Initialize(), std::logic_error);
    int pings = 0;
    {
        ListenerGroup group;
        group.AddListener<Ping>([&](const IEventMessage&) { ++pings; });
        MessageBus::Send(Ping());
        // A LoudPing is a Ping by inheritance, but does not reach the Ping listener, so pings
        // stays 1.
        MessageBus::Send(LoudPing());
    }
    MessageBus::Send(Ping());
    EXPECT_EQ(pings, 1);
}

/// Logs its calls; the first node passes on to the second from its own OnEnter, as a check that fails does.
template <int Number>
struct Step final : IStateNode {
    void OnCreate(StateMachine& machine) override {
        _machine = &machine;
        Debug::Log(Format("{0} create", Number));
    }
    void OnEnter() override {
        Debug::Log(Format("{0} enter", Number));
        // Asks whether the key is there, not whether its value is true. The change then happens
        // inside OnEnter, hence "1 enter", "1 exit", "2 enter" with no update between them.
        if (Number == 1 && _machine->GetBlackboardValue("skip").has_value()) {
            _machine->ChangeState<Step<2>>();
        }
    }
    void OnUpdate() override { Debug::Log(Format("{0} update", Number)); }
    void OnExit() override { Debug::Log(Format("{0} exit", Number)); }

    StateMachine* _machine = nullptr;
};

TEST_F(AppTest, AStateMachineEntersOneNodeAtATimeAndSharesItsBlackboard) {
    StateMachine machine;
    machine.Update();
    machine.AddNode<Step<1>>();
    machine.AddNode<Step<2>>();
    // Adding a type a second time creates no second node: "1 create" appears once in the log.
    machine.AddNode<Step<1>>();
    EXPECT_THROW(machine.ChangeState<Step<3>>(), std::out_of_range);
    EXPECT_EQ(machine.CurrentNode(), "");

    machine.ChangeState<Step<1>>();
    machine.Update();
    machine.SetBlackboardValue("skip", true);
    // Changing to the current node leaves and enters it again; with "skip" set, that entry leads
    // on to Step<2>.
    machine.ChangeState<Step<1>>();
    machine.Update();
    EXPECT_THAT(Lines(), ElementsAre("1 create", "2 create", "1 enter", "1 update", "1 exit", "1 enter",
                                     "1 exit", "2 enter", "2 update"));
    EXPECT_THAT(machine.CurrentNode(), testing::EndsWith("Step<2>"));

    EXPECT_TRUE(machine.GetBlackboardValue<bool>("skip"));
    EXPECT_FALSE(machine.GetBlackboardValue("missing").has_value());
    EXPECT_THROW(machine.GetBlackboardValue<int>("skip"), std::bad_any_cast);
}

} // namespace
} // namespace Kivo::Testing
