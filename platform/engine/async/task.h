#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/core/clock.h"

namespace Kivo {

class Object;

namespace Detail {
struct Routine;
}

/// A frame-driven routine on the main thread. It does nothing until it is started (Tasks::Start,
/// Component::StartTask) or awaited by another task, to which it then passes its exception.
///
/// A task outlives the call that made it: take parameters by value, and never make a capturing lambda a
/// coroutine. GCC 12 destroys some temporaries of a `co_await` expression twice, so name a braced
/// aggregate or a lambda that captures by value in a statement of its own before awaiting with it.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        Detail::Routine* routine = nullptr;
        Handle parent;
        std::exception_ptr error;
    };

    struct Awaiter {
        bool await_ready() const { return false; }
        void await_suspend(Handle parent) const;
        void await_resume() const;
        Handle child;
    };

    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&&) = delete;
    ~Task();

    Awaiter operator co_await() && { return {_handle}; }

private:
    friend struct Detail::Routine;
    explicit Task(Handle handle) : _handle(handle) {}

    Handle _handle;
};

/// Names a started task. Dropping the handle lets the task run on. Main thread.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<Detail::Routine> routine) : _routine(std::move(routine)) {}

    bool IsRunning() const;
    /// Ends the task where it waits and destroys its locals. A task that stops itself runs to its next wait.
    /// Does nothing for an absent or finished task.
    void Stop() const;

private:
    std::weak_ptr<Detail::Routine> _routine;
};

/// Main thread.
class Tasks {
public:
    /// Runs the task to its first wait, and on from the frame loop. It ends with its owner, or with the app
    /// when it has none. An exception that escapes it is logged.
    static TaskHandle Start(Task task, const Object* owner = nullptr);
    static void StopAll(const Object& owner);

private:
    friend class App;
    static void Advance();
    static void Shutdown();
};

/// Base of what a task can wait for. IsOver is asked once per frame, from the next frame on.
class Wait {
public:
    bool await_ready() const { return false; }
    void await_suspend(Task::Handle task);
    void await_resume() const {}

    virtual bool IsOver() = 0;

protected:
    Wait() = default;
    Wait(const Wait&) = default;
    Wait& operator=(const Wait&) = default;
    ~Wait() = default;
};

class NextFrame final : public Wait {
public:
    bool IsOver() override { return true; }
};

/// Waits in scaled game time, and at least one frame. The same object can be awaited again.
class WaitForSeconds final : public Wait {
public:
    explicit WaitForSeconds(Seconds duration) : _duration(duration) {}

    void await_suspend(Task::Handle task);
    bool IsOver() override;

private:
    Seconds _duration;
    Seconds _end{};
};

/// Waits in real time, which the time scale does not hold, and at least one frame.
class WaitForRealSeconds final : public Wait {
public:
    explicit WaitForRealSeconds(Seconds duration) : _duration(duration) {}

    void await_suspend(Task::Handle task);
    bool IsOver() override;

private:
    Seconds _duration;
    Seconds _end{};
};

/// Does not wait at all when the condition already holds.
class WaitUntil final : public Wait {
public:
    explicit WaitUntil(std::function<bool()> condition) : _condition(std::move(condition)) {}

    bool await_ready() const { return _condition(); }
    bool IsOver() override { return _condition(); }

private:
    std::function<bool()> _condition;
};

} // namespace Kivo
