/*
 * Checks coroutine tasks: when they resume, how exceptions travel, how they are stopped, and how
 * they work with worker threads. The small coroutines at the top log when they continue, fail or
 * are destroyed, and the tests drive them by advancing the clock or running frames. The worker
 * tests cover the way back to the main thread, jobs that depend on each other, and a shortage of
 * threads.
 */
#include "platform/engine/async/task.h"

#include <latch>

#include <pthread.h>

#include "platform/engine/async/main_thread.h"
#include "platform/engine/async/workers.h"
#include "platform/engine/scene/scene_object.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using TaskTest = AppTest;

struct LogsWhenDestroyed {
    // As a local of a coroutine, it logs when the coroutine frame is destroyed, which makes
    // stopping visible.
    ~LogsWhenDestroyed() { Debug::Log("unwound"); }
};

template <class Awaitable>
Task LogAfter(Awaitable wait, std::string line) {
    // Both parameters are taken by value, so they live in the coroutine frame and outlast the call
    // that started the task.
    co_await wait;
    Debug::Log(line);
}

Task ThrowNextFrame() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

Task CatchAndThrowAgain() {
    try {
        co_await ThrowNextFrame();
    } catch (const std::runtime_error&) {
        Debug::Log("caught");
    }
    // Not caught here, so this second exception leaves the task and ends up in the log.
    co_await ThrowNextFrame();
}

Task EveryFrame(std::function<void()> action) {
    const LogsWhenDestroyed guard;
    while (true) {
        co_await NextFrame();
        action();
    }
}

Task Nested(Task inner) {
    // Puts one more level between the handle and the running loop, so a stop has to unwind the
    // inner task too.
    co_await std::move(inner);
}

TEST_F(TaskTest, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
    Tasks::Start(LogAfter(WaitForSeconds(1s), "game"));
    Tasks::Start(LogAfter(WaitForRealSeconds(1s), "real"));
    Clock::SetTimeScale(0.5);

    // At half speed, 900 ms are 0.45 s of game time. After 1900 ms only the real second is over,
    // and at 2000 ms the game second is full.
    Advance(900ms);
    EXPECT_THAT(Lines(), IsEmpty());
    Advance(1000ms);
    EXPECT_THAT(Lines(), ElementsAre("real"));
    Advance(100ms);
    EXPECT_THAT(Lines(), ElementsAre("real", "game"));
}

TEST_F(TaskTest, ATaskStartedDuringAFrameWaitsForTheNextOne) {
    // The posted action runs inside the first frame, so the wait for the next frame must end in
    // the second, not in the same one.
    MainThread::Post([] { Tasks::Start(LogAfter(NextFrame(), "later")); });
    Frames();
    EXPECT_FALSE(Logged("later"));
    Frames();
    EXPECT_TRUE(Logged("later"));
}

TEST_F(TaskTest, ExceptionsReachTheAwaitingTaskAndThenTheLog) {
    const TaskHandle task = Tasks::Start(CatchAndThrowAgain());
    // The condition is false up to frame 2 and throws from frame 3 on, so the exception comes from
    // the wait itself.
    const TaskHandle waiter = Tasks::Start(LogAfter(
        WaitUntil([] { return Clock::FrameCount() > 2 ? throw std::logic_error("bad") : false; }), "never"));
    Frames(4);
    EXPECT_THAT(Lines(), ElementsAre("caught", "std::runtime_error: boom", "std::logic_error: bad"));
    EXPECT_FALSE(task.IsRunning());
    EXPECT_FALSE(waiter.IsRunning());
}

TEST_F(TaskTest, EveryWayOfStoppingUnwindsTheTaskOnce) {
    TaskHandle task;
    Ref<Component> owner;
    // Both actions capture by reference, because task and owner are assigned anew in each pass.
    const std::function<void()> ways[] = {[&] { task.Stop(); }, [&] { owner->Owner()->Destroy(); }};
    for (const auto& stop : ways) {
        for (const bool fromInside : {false, true}) {
            int runs = 0;
            owner = SceneObject::Create("owner")->AddComponent<Component>();
            task = owner->StartTask(Nested(EveryFrame([&] {
                // From inside, the stop arrives while the loop's own action is still running, so
                // the coroutine must not be destroyed under it.
                if (++runs == 1 && fromInside) {
                    stop();
                }
            })));
            Frames();
            if (!fromInside) {
                stop();
            }
            // The stop must unwind the task before another frame runs, and exactly once.
            EXPECT_THAT(Lines(), ElementsAre("unwound"));
            Frames(2);
            EXPECT_EQ(runs, 1);
            ClearLog();
        }
    }
    Tasks::Start(EveryFrame([] {}));
    Stop();
    EXPECT_THAT(Lines(), ElementsAre("unwound"));
}

Task AwaitWorkers() {
    const auto answer = co_await Workers::Run([] { return MainThread::IsCurrent() ? "main" : "worker"; });
    // The exception does not leave co_await; it comes back as a result whose Error holds the text.
    const auto failure = co_await Workers::Run([] { throw std::runtime_error("boom"); });
    Debug::Log(std::string(answer.Result()) + " " + failure.Error() +
               (MainThread::IsCurrent() ? " main" : ""));
}

TEST_F(TaskTest, ResultsOfWorkersContinueOnTheMainThread) {
    Tasks::Start(AwaitWorkers());
    EXPECT_TRUE(RunUntilLogged("worker boom main"));
}

TEST_F(TaskTest, JobsRunSideBySideAndShutdownWaitsForThem) {
    constexpr int Jobs = 12;
    std::latch together(Jobs);
    std::atomic<int> finished{0};
    for (int job = 0; job < Jobs; ++job) {
        Workers::Post([&] {
            // No job passes before all 12 have arrived, so they must all run at the same time.
            // With fewer threads the test would hang.
            together.arrive_and_wait();
            // Posted from within a job, possibly while Stop is already waiting. It must still run,
            // and before Stop returns, since it uses locals of this test.
            Workers::Post([&] { ++finished; });
        });
    }
    Stop();
    EXPECT_EQ(finished, Jobs);
}

/// While it lives, a new thread asks for a stack that no system has.
class NoMoreThreads {
public:
    NoMoreThreads() {
        // The default attributes apply to the whole process, so the old ones are kept and put back
        // by the destructor.
        pthread_getattr_default_np(&_previous);
        pthread_attr_t huge;
        pthread_attr_init(&huge);
        pthread_attr_setstacksize(&huge, SIZE_MAX - (1 << 20));
        pthread_setattr_default_np(&huge);
        pthread_attr_destroy(&huge);
    }
    ~NoMoreThreads() {
        pthread_setattr_default_np(&_previous);
        pthread_attr_destroy(&_previous);
    }

private:
    pthread_attr_t _previous{};
};

TEST_F(TaskTest, AJobThatGetsNoNewThreadWaitsForABusyOne) {
    Workers::Post([] {
        // The shortage lasts only for the inner Post. The one worker known to exist is busy with
        // this very job, so the second job has to wait for it.
        const NoMoreThreads shortage;
        Workers::Post([] { Debug::Log("second job"); });
    });
    EXPECT_TRUE(RunUntilLogged("second job"));
}

} // namespace
} // namespace Kivo::Testing
