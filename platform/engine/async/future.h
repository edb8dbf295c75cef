#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/engine/async/task.h"

namespace Kivo {

enum class FutureStatus { Pending, Succeeded, Faulted, Canceled };

template <class T>
class Promise;

/// The answer to a call, which any thread may deliver. Copies share the one answer.
///
/// `co_await` resumes from the frame loop, never inside the call, and yields the finished future:
///
///     const auto token = co_await messaging.GetToken();
///     if (token.Succeeded()) { Use(token.Result()); }
template <class T = void>
class Future {
public:
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    FutureStatus Status() const { return _state->status; }
    bool IsDone() const { return Status() != FutureStatus::Pending; }
    bool Succeeded() const { return Status() == FutureStatus::Succeeded; }
    bool IsCanceled() const { return Status() == FutureStatus::Canceled; }

    /// Empty unless it faulted or was canceled.
    std::string Error() const { return IsDone() ? _state->error : std::string(); }

    /// Throws std::runtime_error, with the error's text, unless it succeeded.
    Stored& Result() const {
        if (!Succeeded()) {
            throw std::runtime_error(IsDone() ? Error() : "The operation has not finished");
        }
        return *_state->result;
    }

    class Awaiter final : public Wait {
    public:
        explicit Awaiter(Future future) : _future(std::move(future)) {}
        bool IsOver() override { return _future.IsDone(); }
        Future await_resume() const { return _future; }

    private:
        Future _future;
    };
    Awaiter operator co_await() const { return Awaiter(*this); }

private:
    friend class Promise<T>;

    struct State {
        std::atomic<bool> claimed{false};
        std::atomic<FutureStatus> status{FutureStatus::Pending};
        std::optional<Stored> result;
        std::string error;
    };

    Future() = default;

    std::shared_ptr<State> _state = std::make_shared<State>();
};

/// The answering side of a Future. Any thread; the first answer counts.
template <class T = void>
class Promise {
public:
    Future<T> GetFuture() const { return _future; }

    void Succeed(typename Future<T>::Stored result = {}) const {
        if (auto& state = *_future._state; !state.claimed.exchange(true)) {
            state.result.emplace(std::move(result));
            state.status = FutureStatus::Succeeded;
        }
    }
    /// Answers with the result of `produce`, or faults with the message of its exception.
    template <class Produce>
    void SucceedWith(Produce& produce) const {
        try {
            if constexpr (std::is_void_v<T>) {
                produce();
                Succeed();
            } else {
                Succeed(produce());
            }
        } catch (const std::exception& error) {
            Fail(error.what());
        }
    }
    void Fail(std::string error) const { End(FutureStatus::Faulted, std::move(error)); }
    void Cancel() const { End(FutureStatus::Canceled, "The operation was canceled"); }

private:
    void End(FutureStatus status, std::string error) const {
        if (auto& state = *_future._state; !state.claimed.exchange(true)) {
            state.error = std::move(error);
            state.status = status;
        }
    }

    Future<T> _future;
};

} // namespace Kivo
