#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/async/future.h"

namespace Kivo {

enum class HttpMethod { Get, Post };

enum class HttpResult {
    Success,
    /// No complete answer: no connection, an untrusted certificate, a time-out, a head or a body cut short, a
    /// cancel, a redirect from https to http, a proxy that refuses the connection.
    ConnectionError,
    /// The answer's status is not 2xx.
    ProtocolError,
    /// The answer was longer than allowed, or its body could not be stored.
    DataProcessingError,
};

std::string_view ToString(HttpResult result);

struct HttpRequest {
    /// Only http and https. A GET follows redirects, never from https to http; a POST does not, since its
    /// headers may hold tokens. A proxy is taken from the environment (`https_proxy`); its refusal ends the
    /// request at its status line, and its page is never read.
    std::string url;
    HttpMethod method = HttpMethod::Get;
    /// Sent in this order. Line breaks in a name or value are sent as blanks.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// Limits for the whole exchange and for a silence within it, in the app's real time; zero for none. Any
    /// byte that arrives on the connection that the request is on ends a silence: of a head, an interim
    /// answer, a redirect's page, a proxy's answer or a trailer as much as of the body; a byte on another
    /// connection, such as one that a redirect left idle, does not, even while the host that the redirect
    /// leads to is looked up. The kernel counts them at the socket, since libcurl reports a head only line
    /// by line (a kernel older than Linux 4.1 keeps no count: then a byte is seen as it waits at the
    /// socket); they hold inside libcurl's own reading of a proxy's answer too.
    Seconds timeout{};
    Seconds stallTimeout{};
    /// The longest body that the caller can use: a longer announced length is refused before the body is
    /// read, and a body that grows past it ends the transfer, both with a DataProcessingError. Each kind of
    /// answer sets the bound it needs; the default suits a small document. It holds for the answer finally
    /// delivered: the page of a redirect that is followed is dropped. The heads of all the answers, their
    /// trailers and those pages are what an answer may send besides its body, up to 1 MiB in all, counted as
    /// they arrive and refused with a DataProcessingError as soon as they pass it. Of that, libcurl lets the
    /// heads reach 300 KiB in all, interim ones and those of redirects included, and over HTTP/2 one head
    /// 128 KiB; it ends a transfer that passes either with a ConnectionError.
    std::uint64_t maxBodyBytes = std::uint64_t{1} << 20;
    /// Takes the body of a 2xx answer piece by piece, on the transferring thread, instead of
    /// HttpResponse::body: the way to store it in a file. An exception from it ends the transfer with a
    /// DataProcessingError that has its message.
    std::function<void(std::string_view)> bodySink;
};

struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    /// 0 when no answer came.
    int responseCode = 0;
    std::string error;
    /// Empty unless the status is 2xx.
    std::string body;

    bool Succeeded() const { return result == HttpResult::Success; }
};

/// Blocking transfers for a worker thread, one at a time, reusing connections.
/// Certificates are always verified, against AppOptions::caFile when that is set.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();

    /// Returns early when `cancel` stops or the app shuts down, even while a host is looked up: the lookup
    /// then finishes on its own thread.
    HttpResponse Perform(const HttpRequest& request, const std::stop_token& cancel = {});

private:
    struct Handles;
    std::unique_ptr<Handles> _handles;
};

/// A request in flight on a worker, which a task awaits: `const HttpResponse response = co_await call;`.
/// Destroying the call, as stopping its task does, cancels the transfer.
class HttpCall {
public:
    explicit HttpCall(HttpRequest request);
    HttpCall(const HttpCall&) = delete;
    HttpCall& operator=(const HttpCall&) = delete;
    ~HttpCall() { Cancel(); }

    void Cancel() { _cancel.request_stop(); }

    class Awaiter final : public Wait {
    public:
        explicit Awaiter(Future<HttpResponse> response) : _response(std::move(response)) {}
        bool IsOver() override { return _response.IsDone(); }
        HttpResponse await_resume() const { return std::move(_response.Result()); }

    private:
        Future<HttpResponse> _response;
    };
    Awaiter operator co_await() const { return Awaiter(_response); }

private:
    std::stop_source _cancel;
    Future<HttpResponse> _response;
};

} // namespace Kivo
