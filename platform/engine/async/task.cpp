/*
 * Runs coroutines frame by frame from one list. Start runs a task at once up to its first wait;
 * from then on Advance polls that wait and resumes the task when it is over. A routine follows its
 * chain of awaited tasks through `innermost`, the coroutine to resume next. Advance removes
 * stopped routines only after its walk, so indexes stay valid while tasks start or stop others.
 */
#include "platform/engine/async/task.h"

#include <optional>
#include <vector>

#include "platform/engine/core/log.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/slot.h"

namespace Kivo {

/// A started task together with the chain of tasks that it awaits.
struct Detail::Routine {
    Routine(Task task, const Object* taskOwner)
        : root(std::move(task)), owner(taskOwner), innermost(root->_handle) {
        innermost.promise().routine = this;
    }

    /// Runs until a wait or the end. Awaited tasks are entered and left from this loop, so the stack does
    /// not grow with them.
    void Resume() {
        isExecuting = true;
        wait = nullptr;
        while (!wait && !root->_handle.done()) {
            // A nested await only changes `innermost`, while a wait sets `wait` and so ends the
            // loop. If A awaits B and B never waits, the passes run A up to the await, B to its
            // end, then A again, whose await_resume rethrows what escaped B.
            innermost.resume();
            if (innermost.done() && innermost.promise().parent) {
                innermost = innermost.promise().parent;
            }
        }
        isExecuting = false;
        waitingSince = Clock::FrameCount();

        // Stop destroys the coroutine frame and the promise in it, so the error is copied out
        // first.
        const std::exception_ptr error = root->_handle.promise().error;
        if (isStopped || !wait) {
            Stop();
        }
        if (error) {
            RunLogged([&] { std::rethrow_exception(error); });
        }
    }

    void Poll() {
        // A wait begun in this frame is first asked in the next one, even when Advance comes later
        // in the same frame.
        if (isStopped || waitingSince == Clock::FrameCount()) {
            return;
        }
        bool isOver = false;
        isExecuting = true; // A condition may stop its own task.
        try {
            isOver = wait->IsOver();
        } catch (...) {
            Debug::LogCurrentException();
            isStopped = true;
        }
        isExecuting = false;

        if (isStopped) {
            Stop();
        } else if (isOver) {
            Resume();
        }
    }

    void Stop() {
        isStopped = true;
        // A coroutine must not be destroyed while it runs, so then only the mark is set, and
        // Resume or Poll calls Stop again once control is back.
        if (!isExecuting) {
            root.reset();
        }
    }

    std::optional<Task> root;
    const Object* owner;
    Task::Handle innermost;
    Wait* wait = nullptr;
    std::int64_t waitingSince = 0;
    bool isExecuting = false;
    bool isStopped = false;
};

namespace {

// Tasks start other tasks, so the list is walked by index.
struct TaskList {
    std::vector<std::shared_ptr<Detail::Routine>> routines;
};

// Covers the rounding of seconds as doubles, so that a wait ends in the frame that reaches its time.
constexpr Seconds Tolerance{1e-7};

} // namespace

Task::~Task() {
    if (_handle) {
        _handle.destroy();
    }
}

void Task::Awaiter::await_suspend(Handle parent) const {
    child.promise().parent = parent;
    child.promise().routine = parent.promise().routine;
    parent.promise().routine->innermost = child;
}

void Task::Awaiter::await_resume() const {
    if (child.promise().error) {
        std::rethrow_exception(child.promise().error);
    }
}

bool TaskHandle::IsRunning() const {
    const auto routine = _routine.lock();
    return routine && !routine->isStopped;
}

void TaskHandle::Stop() const {
    if (const auto routine = _routine.lock()) {
        routine->Stop();
    }
}

TaskHandle Tasks::Start(Task task, const Object* owner) {
    if (owner && owner->IsDestroyed()) {
        return {};
    }
    const auto routine = std::make_shared<Detail::Routine>(std::move(task), owner);
    Slot<TaskList>().routines.push_back(routine);
    routine->Resume();
    return TaskHandle(routine);
}

void Tasks::StopAll(const Object& owner) {
    const auto& routines = Slot<TaskList>().routines;
    for (std::size_t index = 0; index < routines.size(); ++index) {
        if (routines[index]->owner == &owner) {
            routines[index]->Stop();
        }
    }
}

void Tasks::Advance() {
    auto& routines = Slot<TaskList>().routines;
    for (std::size_t index = 0; index < routines.size(); ++index) {
        routines[index]->Poll();
    }
    std::erase_if(routines, [](const auto& routine) { return routine->isStopped; });
}

void Tasks::Shutdown() {
    auto& routines = Slot<TaskList>().routines;
    while (!routines.empty()) {
        // Destroying a task's locals can start or stop other tasks, so the routine leaves the list
        // first and the loop looks at the list afresh each time.
        const auto newest = std::move(routines.back());
        routines.pop_back();
        newest->Stop();
    }
}

void Wait::await_suspend(Task::Handle task) {
    task.promise().routine->wait = this;
}

void WaitForSeconds::await_suspend(Task::Handle task) {
    // Set at the await, not in the constructor, so that awaiting the object again counts the full
    // duration anew.
    _end = Clock::Time() + _duration;
    Wait::await_suspend(task);
}

bool WaitForSeconds::IsOver() {
    // As doubles, 0.1 s after 0.2 s is 0.30000000000000004; without the tolerance a clock at 0.3
    // would end the wait a frame late.
    return Clock::Time() + Tolerance >= _end;
}

void WaitForRealSeconds::await_suspend(Task::Handle task) {
    _end = Clock::RealTime() + _duration;
    Wait::await_suspend(task);
}

bool WaitForRealSeconds::IsOver() {
    return Clock::RealTime() + Tolerance >= _end;
}

} // namespace Kivo
