/*
 * Sends a request and repeats it until it succeeds or runs out of attempts. Send asks the subclass
 * for an HttpRequest and starts Attempt as a frame task. Attempt awaits the exchange, lets Digest
 * judge it, and then either finishes with a callback or waits and calls Send again. The attempt
 * counter lives in the object, so it spans these rounds until Finish clears it.
 */
#include "sdk/foundation/backend/request_base.h"

#include "sdk/foundation/backend/loggable_json.h"
#include "sdk/foundation/backend/server_const.h"
#include "sdk/foundation/identity/vxm_config.h"
#include "sdk/foundation/logging/log_extension.h"
#include "sdk/foundation/runtime/frame_task_host.h"

namespace Kivo {

RequestBase& RequestBase::SetRetryTimes(std::int32_t count) {
    _retryTimes = count;
    return *this;
}

RequestBase& RequestBase::SetRetryWaitSeconds(std::int32_t seconds) {
    _waitTime = std::chrono::seconds(seconds);
    return *this;
}

RequestBase& RequestBase::SetTimeOut(std::int32_t seconds) {
    _timeOut = std::chrono::seconds(seconds);
    return *this;
}

RequestBase& RequestBase::SetSuccessCallBack(std::function<void()> action) {
    _onSuccessCallBack = std::move(action);
    return *this;
}

RequestBase& RequestBase::SetFailCallBack(std::function<void()> action) {
    _onFailCallBack = std::move(action);
    return *this;
}

void RequestBase::Send() {
    if (std::optional<HttpRequest> request = CreateRequest()) {
        request->timeout = _timeOut;
        // The shared_ptr handed to the coroutine keeps the request alive while it is suspended.
        // shared_from_this throws when no shared_ptr owns the object.
        FrameTaskHost::Instance()->Begin(Attempt(shared_from_this(), std::move(*request)));
    }
}

HttpRequest RequestBase::CreatePost() const {
    return {.url = RequestURL(),
            .method = HttpMethod::Post,
            .headers = {{ServerConst::HEADER_PARAM_CONTENT_TYPE, ServerConst::HEADER_CONTENT_TYPE_VALUE},
                        {ServerConst::HEADER_PARAM_APPID, VXMConfig::VXM_X_APP_ID()}},
            .maxBodyBytes = MaxAnswerBytes};
}

Task RequestBase::Attempt(std::shared_ptr<RequestBase> self, HttpRequest request) {
    const HttpCall call(std::move(request));
    HttpResponse response = co_await call;
    if (self->Digest(std::move(response))) {
        self->Finish(self->_onSuccessCallBack);
        co_return;
    }

    ++self->_currentRetryTimes;
    // With a limit of 3, the first and second failure lead to a pause and a new round, and the
    // third to the fail callback.
    if (self->_retryTimes <= 0 || self->_currentRetryTimes < self->_retryTimes) {
        co_await WaitForSeconds(self->_waitTime);
        // Send is virtual, so an override of it runs for retries too.
        self->Send();
        co_return;
    }
    LogExtension::LogError(*self, "{0} {1} 请求超出重试次数限制，请求失败", TAG, self->RequestURL());
    self->Finish(self->_onFailCallBack);
}

bool RequestBase::Digest(HttpResponse response) {
    if (response.Succeeded()) {
        LogExtension::Log(*this, "{0} {1} response : {2}", TAG, RequestURL(), LoggableJson(response.body));
        if (RequestSuccessCallBack(response.body)) {
            return true;
        }
        // A body that the subclass refuses becomes a failure here, so the log line below covers
        // both kinds.
        response.result = HttpResult::DataProcessingError;
        response.error = "The answer has no usable data";
    }
    LogExtension::LogError(*this, "{0} reqeust fail. /n [responseCode:{1}, result:{2}, error:{3}]",
                           RequestURL(), response.responseCode, response.result, response.error);
    return false;
}

// By value, since the callback may give the request another one.
void RequestBase::Finish(std::function<void()> callback) {
    // Cleared before the callback, which may call Send itself and must find a fresh count.
    _currentRetryTimes = 0;
    if (callback) {
        callback();
    }
}

} // namespace Kivo
