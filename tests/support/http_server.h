#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kivo::Testing {

/// A real HTTP server on a free loopback port, whose answers a test scripts.
class HttpServer {
public:
    struct Request {
        std::string method;
        /// With its query.
        std::string target;
        std::string path;
        std::multimap<std::string, std::string> headers;
        std::string body;
    };

    struct Response {
        enum class Ending {
            Complete,
            /// Announces the whole body, sends half and closes.
            CutShort,
            /// Announces the whole body, sends half and then nothing until the server stops.
            Stall,
            /// Sends the body, in chunks, again and again until the client leaves or the server stops.
            Endless,
            /// Announces a length of 5 GB (on 32 bits the most a size_t holds) and then sends nothing until
            /// the server stops.
            HugeLength,
        };

        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        Ending ending = Ending::Complete;
    };

    /// A redirect to `location` with a page of `pageBytes`, an HTML document like a web server's own (the
    /// shortest that it can be, when `pageBytes` is smaller). With Ending::Endless the page repeats without
    /// end.
    static Response Redirect(int status, const std::string& location, std::size_t pageBytes,
                             Response::Ending ending = Response::Ending::Complete);

    /// The handler runs on the server's threads, one call at a time.
    explicit HttpServer(std::function<Response(const Request&)> handler);
    /// Serves https, with a new certificate for 127.0.0.1 that it writes to `caFile` for the client to trust.
    HttpServer(std::function<Response(const Request&)> handler, const std::filesystem::path& caFile);
    ~HttpServer();

    /// "http://127.0.0.1:PORT", or https, followed by the path.
    std::string Url(const std::string& path = "") const;
    /// Every request so far.
    std::vector<Request> Requests() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

/// A server on a free loopback port that answers each request with bytes that a test scripts, for answers
/// that no HTTP library writes. It stands for a proxy too: after its answer to a CONNECT it can carry the
/// connection on to the loopback port asked for.
class RawServer {
public:
    struct Answer {
        enum class Then {
            Close,
            /// Sends nothing more until the server stops.
            Stall,
            /// Carries the connection on to the target, which must be 127.0.0.1:PORT, as a proxy's tunnel.
            Tunnel,
            /// Sends `repeated` again and again, each time after a call to `pace` if there is one, until the
            /// client leaves or the server stops.
            Repeat,
        };

        std::string bytes;
        Then then = Then::Close;
        /// Sent after `bytes` one byte at a time, each after a call to `pace` (which may step a manual
        /// clock) and once the client has acknowledged the one before, as a slow server sends them.
        std::string slowBytes;
        std::function<void()> pace;
        std::string repeated;
    };

    /// The handler gets the target of the request line, a GET's path or a CONNECT's HOST:PORT. It runs on
    /// the server's threads, one call at a time.
    explicit RawServer(std::function<Answer(const std::string& target)> handler);
    ~RawServer();

    /// "http://127.0.0.1:PORT" followed by the path.
    std::string Url(const std::string& path = "") const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Kivo::Testing
