#include "tests/support/http_server.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <thread>

#include <httplib.h>

namespace Kivo::Testing {
namespace {

// The downloader keeps ten connections open, and each occupies a thread.
constexpr std::size_t Threads = 24;
constexpr std::size_t EndlessPieceBytes = 64 << 10;
// 5 GB, a length that the client reads as one (the largest 64-bit size_t would overflow its signed
// lengths); on 32 bits the most that a size_t holds.
constexpr auto HugeBodyBytes =
    static_cast<std::size_t>(std::min<std::uint64_t>(5'000'000'000, std::numeric_limits<std::size_t>::max()));

} // namespace

struct HttpServer::State {
    void Handle(const httplib::Request& received, httplib::Response& sent) {
        std::unique_lock lock(mutex);
        requests.push_back({received.method,
                            received.target,
                            received.path,
                            {received.headers.begin(), received.headers.end()},
                            received.body});
        Response response = handler(requests.back());
        lock.unlock();

        sent.status = response.status;
        for (const auto& [name, value] : response.headers) {
            sent.set_header(name, value);
        }
        if (response.ending == Response::Ending::Complete) {
            sent.body = std::move(response.body);
            return;
        }
        if (response.ending == Response::Ending::Endless) {
            std::string piece = response.body.empty() ? std::string(EndlessPieceBytes, ' ') : response.body;
            sent.set_chunked_content_provider(
                "application/octet-stream", [this, piece](std::size_t, httplib::DataSink& sink) {
                    return !isStopping && sink.write(piece.data(), piece.size());
                });
            return;
        }
        if (response.ending == Response::Ending::HugeLength) {
            sent.set_content_provider(HugeBodyBytes, "application/octet-stream",
                                      [this](std::size_t, std::size_t, httplib::DataSink&) {
                                          isStopping.wait(false);
                                          return false;
                                      });
            return;
        }
        sent.set_content_provider(response.body.size(), "application/octet-stream",
                                  [this, response](std::size_t, std::size_t, httplib::DataSink& sink) {
                                      sink.write(response.body.data(), response.body.size() / 2);
                                      if (response.ending == Response::Ending::Stall) {
                                          isStopping.wait(false);
                                      }
                                      return false;
                                  });
    }

    std::function<Response(const Request&)> handler;
    std::mutex mutex;
    std::vector<Request> requests;
    std::atomic<bool> isStopping{false};
    httplib::Server server;
    int port = 0;
    std::thread listener;
};

HttpServer::Response HttpServer::Redirect(int status, const std::string& location, std::size_t pageBytes,
                                          Response::Ending ending) {
    const std::string title = std::to_string(status) + " Moved";
    const std::string head = "<html>\r\n<head><title>" + title + "</title></head>\r\n<body>\r\n<center><h1>" +
                             title + "</h1></center>\r\n<hr><center>server</center>\r\n<!-- ";
    const std::string tail = " -->\r\n</body>\r\n</html>\r\n";
    const std::size_t filler =
        pageBytes > head.size() + tail.size() ? pageBytes - head.size() - tail.size() : 0;
    return {.status = status,
            .body = head + std::string(filler, '-') + tail,
            .headers = {{"Location", location}},
            .ending = ending};
}

HttpServer::HttpServer(std::function<Response(const Request&)> handler) : _state(std::make_unique<State>()) {
    _state->handler = std::move(handler);
    httplib::Server& server = _state->server;
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        _state->Handle(request, response);
    };
    server.Get(".*", handle).Post(".*", handle).set_tcp_nodelay(true).set_keep_alive_timeout(1);
    server.set_socket_options([](socket_t) {}); // Without SO_REUSEPORT, so parallel tests never share a port.
    server.new_task_queue = [] { return new httplib::ThreadPool(Threads); };
    _state->port = server.bind_to_any_port("127.0.0.1");
    if (_state->port <= 0) {
        throw std::runtime_error("Cannot listen on loopback");
    }
    _state->listener = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::yield();
    }
}

HttpServer::~HttpServer() {
    _state->isStopping = true;
    _state->isStopping.notify_all();
    _state->server.stop();
    _state->listener.join();
}

std::string HttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_state->port) + path;
}

std::vector<HttpServer::Request> HttpServer::Requests() const {
    const std::lock_guard lock(_state->mutex);
    return _state->requests;
}

} // namespace Kivo::Testing
