#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/async/task.h"
#include "platform/engine/net/http.h"

namespace Kivo {

/// A request to the publisher's back end, retried until it succeeds or its attempts are used up. Main thread.
///
/// A std::shared_ptr must own it. While it runs it keeps itself alive, so its maker need not:
///
///     std::make_shared<RefreshTokenRequest>()->SetRetryTimes(1).SetSuccessCallBack(OnRenewed).Send();
class RequestBase : public std::enable_shared_from_this<RequestBase> {
public:
    virtual ~RequestBase() = default;

    /// The number of attempts in all; 0 or less goes on without end.
    RequestBase& SetRetryTimes(std::int32_t count);
    /// The pause before a retry, in game time.
    RequestBase& SetRetryWaitSeconds(std::int32_t seconds);
    /// The limit of each attempt.
    RequestBase& SetTimeOut(std::int32_t seconds);
    RequestBase& SetSuccessCallBack(std::function<void()> action);
    RequestBase& SetFailCallBack(std::function<void()> action);

    virtual std::string RequestURL() const = 0;

    /// Starts a series of attempts. A request that has finished can be sent again.
    virtual void Send();

protected:
    static constexpr std::string_view TAG = "VXM";

    /// Called for each attempt, so that a retry carries current values. Absent ends the series without a
    /// callback.
    virtual std::optional<HttpRequest> CreateRequest() = 0;
    /// Digests the body of a successful exchange. Returns false, having stored nothing, when the body is of
    /// no use: that is a failed attempt.
    virtual bool RequestSuccessCallBack(const std::string& response) = 0;

    /// The back end answers with a few hundred bytes; this leaves room for long tokens and nothing more.
    static constexpr std::uint64_t MaxAnswerBytes = 64 << 10;

    /// A POST to RequestURL with the headers that every endpoint wants, taking an answer of at most
    /// MaxAnswerBytes.
    HttpRequest CreatePost() const;

private:
    static Task Attempt(std::shared_ptr<RequestBase> self, HttpRequest request);
    /// Whether the attempt has succeeded. Logs its answer or its failure.
    bool Digest(HttpResponse response);
    void Finish(std::function<void()> callback);

    std::chrono::seconds _waitTime{5};
    std::int32_t _retryTimes = 3;
    std::chrono::seconds _timeOut{90};
    std::int64_t _currentRetryTimes = 0;
    std::function<void()> _onSuccessCallBack;
    std::function<void()> _onFailCallBack;
};

} // namespace Kivo
