/*
 * Drives the SDK's frame loop and its saved model by hand, with a controlled clock and simulated
 * restarts. The frame tests register updaters or queue actions, step with Frames or Advance, and
 * check what ran and in which order. The model tests change the best level and play count, then
 * compare the memory, the text in Preferences and what survives KillAndRestart. Both kinds depend
 * on the order of calls, since Init discards what was queued before it and a kill loses what was
 * not flushed.
 */
#include <numeric>
#include <thread>

#include "platform/engine/async/main_thread.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/scene/scene_object.h"
#include "tests/sdk/facade/sdk_test.h"

namespace Kivo::Testing {
namespace {

using FramesTest = SdkTest;
using ModelTest = SdkTest;

// The tests read and damage the stored text directly under this key, so it has to match the key
// the model saves under.
constexpr const char* ModelKey = "com.kivo.sdk.model.save";

struct Counter : IUpdater {
    UpdaterState State() const override { return state; }
    void Start() override { state = UpdaterState::Running; }
    void OnUpdate() override { ++updates; }

    UpdaterState state = UpdaterState::Prepare;
    int updates = 0;
};

// Is a component and an updater in one object, so destroying its scene object must also end its
// updates.
struct CountingComponent final : Component, Counter {};

TEST_F(FramesTest, UpdatersRunByTheirState) {
    const auto early = std::make_shared<Counter>();
    // Init discards this registration, so the count of early is still 0 at the end.
    KivoSDK::RegisterUpdater(early);
    KivoSDK::Init();
    const auto counter = std::make_shared<Counter>();
    // Registering from a queued action is early enough for an update in the same Frames call.
    KivoSDK::RunOnMainThread([counter] { KivoSDK::RegisterUpdater(counter); });
    Frames();
    EXPECT_EQ(counter->updates, 1);

    // Pause holds the count at 1 and Running raises it to 2. Kill removes the updater for good, so
    // setting Running again leaves it at 2.
    for (const auto& [state, updates] : {std::pair{UpdaterState::Pause, 1},
                                         {UpdaterState::Running, 2},
                                         {UpdaterState::Kill, 2},
                                         {UpdaterState::Running, 2}}) {
        counter->state = state;
        Frames();
        EXPECT_EQ(counter->updates, updates);
    }
    EXPECT_EQ(early->updates, 0);
}

TEST_F(FramesTest, DestroyedUpdatersAreDroppedWithoutSkippingTheNext) {
    const Ref<SceneObject> object = SceneObject::Create("updaters");
    const auto component = std::make_shared<CountingComponent>();
    const auto behind = std::make_shared<Counter>();
    object->AddComponent(component);
    KivoSDK::RegisterUpdater(component);
    KivoSDK::RegisterUpdater(component);
    KivoSDK::RegisterUpdater(behind);
    Frames();
    EXPECT_EQ(component->updates, 2); // Once for each registration.

    // Both entries of the component stand before behind in the list. Dropping them while the list
    // is walked must not skip behind, which still goes from 1 to 2.
    object->Destroy();
    Frames();
    EXPECT_EQ(component->updates, 2);
    // Only the local pointer may be left: the scene object and the updater list must both have let
    // go.
    EXPECT_EQ(component.use_count(), 1);
    EXPECT_EQ(behind->updates, 2);
}

TEST_F(FramesTest, ActionsOfManyThreadsRunOnTheMainThreadInTheirOrder) {
    constexpr int PerThread = 500;
    KivoSDK::Init();
    std::vector<std::vector<int>> seen(4);
    std::size_t total = 0;
    // Declared after seen and total, so the threads are joined before the variables they refer to
    // are destroyed.
    std::vector<std::jthread> threads;
    for (std::vector<int>& numbers : seen) {
        threads.emplace_back([&numbers, &total] {
            for (int number = 0; number < PerThread; ++number) {
                KivoSDK::RunOnMainThread([&numbers, &total, number] {
                    // A number pushed on a wrong thread becomes -1 and breaks the comparison with
                    // inOrder. Only the main thread should touch the vectors and total, so they
                    // need no lock.
                    numbers.push_back(MainThread::IsCurrent() ? number : -1);
                    ++total;
                });
            }
        });
    }
    ASSERT_TRUE(RunUntil([&] { return total == seen.size() * PerThread; }));
    std::vector<int> inOrder(PerThread);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    // Order is checked within each thread's own numbers, not between threads.
    EXPECT_THAT(seen, testing::Each(inOrder));
}

TEST_F(FramesTest, TheQueueDrainsWithinAFrameUnlessAnActionFails) {
    std::string order;
    KivoSDK::RunOnMainThread([&] { order += "dropped"; });
    KivoSDK::Init();
    // The failing action ends the drain for this frame; the null action and the one after it wait
    // for the next.
    KivoSDK::RunOnMainThread([] { throw std::runtime_error("broken action"); });
    KivoSDK::RunOnMainThread(nullptr);
    KivoSDK::RunOnMainThread([&] {
        order += "a";
        // Queued during the drain, this still runs in the same frame, hence "ab" after one Frames
        // call.
        KivoSDK::RunOnMainThread([&] { order += "b"; });
    });
    Frames();
    EXPECT_EQ(order, "");
    EXPECT_TRUE(Logged("broken action", LogType::Exception));
    Frames();
    EXPECT_EQ(order, "ab");
}

TEST_F(FramesTest, AQueuedActionMayCallInitWhichDropsTheRestOfTheQueue) {
    KivoSDK::Init();
    std::string order;
    // Init empties the queue while it is being drained; what is queued afterwards runs normally.
    KivoSDK::RunOnMainThread([] { KivoSDK::Init(); });
    KivoSDK::RunOnMainThread([&] { order += "dropped "; });
    Frames();
    KivoSDK::RunOnMainThread([&] { order += "ran"; });
    Frames();
    EXPECT_EQ(order, "ran");
}

TEST_F(FramesTest, DelayWaitsInGameTime) {
    std::string order;
    KivoSDK::Delay(1.5s, [&] { order += "late "; });
    // A negative delay does not run the action inside the call; it waits for time to advance.
    KivoSDK::Delay(-1s, [&] { order += "next "; });
    KivoSDK::KillFrameTask(KivoSDK::Delay(1s, [&] { order += "killed "; }));
    KivoSDK::KillFrameTask({});
    EXPECT_EQ(order, "");

    // At time scale 0 the five seconds do not count. Then 1.4 s is short of the 1.5 s delay, and
    // another 0.2 s passes it.
    Clock::SetTimeScale(0);
    Advance(5s);
    Clock::SetTimeScale(1);
    Advance(1.4s);
    EXPECT_EQ(order, "next ");
    Advance(0.2s);
    EXPECT_EQ(order, "next late ");
}

TEST_F(ModelTest, TheBestLevelNeverFalls) {
    // Only the best level refuses to fall; the play count goes from 3 down to 1 without a warning.
    KivoSDK::SetBLevel(5);
    KivoSDK::SetBLevel(3);
    KivoSDK::SetBPlay(3);
    KivoSDK::SetBPlay(1);
    EXPECT_THAT(Lines(LogType::Warning),
                ElementsAre("[SDK] :: Set b_level [3] should not be less than original value [5]"));
    EXPECT_EQ(Preferences::Instance().GetString(ModelKey),
              R"({"uid":"","b_level":5,"b_play":1,"no_ads":false})");
}

TEST_F(ModelTest, ChangesReachTheDiskAtMostOnceInThreeSeconds) {
    // At 2999 ms the second change is not yet on disk and the kill loses it; at 3000 ms it is
    // written. A clock set back by an hour must not block saving either.
    for (const auto& [between, survivor] : {std::pair{2999ms, 1}, {3000ms, 2}, {-3600000ms, 2}}) {
        KivoSDK::SetBPlay(1);
        clock->SetUtcNow(clock->UtcNow() + between);
        KivoSDK::SetBPlay(2);
        KillAndRestart();
        EXPECT_EQ(KivoSDK::BPlay(), survivor) << between.count();
    }
}

TEST_F(ModelTest, ADamagedModelIsOneErrorAndIsLeftAloneUntilTheNextSave) {
    Preferences::Instance().SetString(ModelKey, R"({"b_level": 4, "b_pl)");
    EXPECT_EQ(KivoSDK::BLevel(), 0);
    EXPECT_THAT(Lines(LogType::Error), SizeIs(1));
    // Reading must not replace the damaged text with defaults.
    EXPECT_EQ(Preferences::Instance().GetString(ModelKey), R"({"b_level": 4, "b_pl)");
}

TEST_F(ModelTest, ClearDataEmptiesTheStoreButNotTheMemory) {
    KivoSDK::SetBLevel(4);
    Preferences::Instance().SetInt("game_key", 1);
    // Without the flush the kill alone would lose game_key, and the last check would prove nothing
    // about ClearData.
    Preferences::Instance().Flush();
    KivoSDK::ClearData();
    EXPECT_EQ(KivoSDK::BLevel(), 4);
    KillAndRestart();
    EXPECT_EQ(KivoSDK::BLevel(), 0);
    EXPECT_FALSE(Preferences::Instance().HasKey("game_key"));
}

TEST_F(ModelTest, PauseFocusAndQuitReachTheGameAfterTheSave) {
    KivoSDK::Instance();
    std::vector<std::string> heard;
    const auto hear = [&heard](const std::string& what) {
        // Deleting the key after each event means that " saved" can only come from a new save made
        // just before the next one.
        heard.push_back(what + (Preferences::Instance().HasKey(ModelKey) ? " saved" : ""));
        Preferences::Instance().DeleteKey(ModelKey);
    };
    KivoSDK::Callbacks::App::OnAppPaused() += [&](bool paused) { hear(paused ? "paused" : "resumed"); };
    KivoSDK::Callbacks::App::OnAppQuit() += [&] { hear("quit"); };

    // Losing focus is reported as a pause too, so the four changes give two "paused" and two
    // "resumed". Resuming does not save.
    App::Current().SetFocused(false);
    App::Current().SetPaused(true);
    App::Current().SetPaused(false);
    App::Current().SetFocused(true);
    Stop();
    EXPECT_THAT(heard, ElementsAre("paused saved", "paused saved", "resumed", "resumed", "quit saved"));
}

} // namespace
} // namespace Kivo::Testing
