/*
 * Runs two scripted servers on loopback: HttpServer on top of httplib, and RawServer on bare
 * sockets for answers that httplib would not write. In both, a request reaches the test's handler
 * under a mutex, and the answer is sent after the mutex is released, so a stalled answer does not
 * hold up other requests. Each keeps what its threads use in a State behind a pointer. Its
 * destructor raises `isStopping`, wakes the threads that wait on it and joins them before that
 * State goes.
 */
#include "tests/support/http_server.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <httplib.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include "platform/engine/data/files.h"
#include "platform/engine/data/text.h"
#include "tools/devserver/backend/localhost_certificate.h"

namespace Kivo::Testing {
namespace {

// The downloader keeps ten connections open, and each occupies a thread.
constexpr std::size_t Threads = 24;
// 64 * 1024 = 65,536 bytes, the piece that an Endless answer repeats when its body is empty and so
// has nothing to repeat.
constexpr std::size_t EndlessPieceBytes = 64 << 10;
// 5 GB, a length that the client reads as one (the largest 64-bit size_t would overflow its signed
// lengths); on 32 bits the most that a size_t holds.
constexpr auto HugeBodyBytes =
    static_cast<std::size_t>(std::min<std::uint64_t>(5'000'000'000, std::numeric_limits<std::size_t>::max()));

} // namespace

// Shared by httplib's pool threads and the test's thread. The mutex guards `requests` and
// serialises the handler; `isStopping` is atomic because the content providers read and wait on it
// without the mutex.
struct HttpServer::State {
    void Handle(const httplib::Request& received, httplib::Response& sent) {
        // Held through the handler call too: another thread's push_back could move the vector's
        // elements and leave the handler with a dangling reference. A handler must therefore not
        // call Requests(), which takes the same mutex and would deadlock.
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
            // httplib calls the provider after Handle has returned, so the lambda owns a copy of
            // the piece. It is called again for as long as it returns true; a failed write or the
            // stop ends the answer.
            sent.set_chunked_content_provider(
                "application/octet-stream", [this, piece](std::size_t, httplib::DataSink& sink) {
                    return !isStopping && sink.write(piece.data(), piece.size());
                });
            return;
        }
        if (response.ending == Response::Ending::HugeLength) {
            // The length goes out with the headers, before the provider runs. The provider then
            // holds its pool thread until the stop, and its false abandons the body that was
            // announced.
            sent.set_content_provider(HugeBodyBytes, "application/octet-stream",
                                      [this](std::size_t, std::size_t, httplib::DataSink&) {
                                          isStopping.wait(false);
                                          return false;
                                      });
            return;
        }
        // CutShort and Stall differ only in the wait. A body of 10 bytes is announced as 10, 5 are
        // written, and the false makes httplib drop the connection instead of completing the
        // answer.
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
    std::unique_ptr<httplib::Server> server;
    std::string scheme = "http";
    int port = 0;
    std::thread listener;
};

HttpServer::Response HttpServer::Redirect(int status, const std::string& location, std::size_t pageBytes,
                                          Response::Ending ending) {
    const std::string title = std::to_string(status) + " Moved";
    const std::string head = "<html>\r\n<head><title>" + title + "</title></head>\r\n<body>\r\n<center><h1>" +
                             title + "</h1></center>\r\n<hr><center>server</center>\r\n<!-- ";
    const std::string tail = " -->\r\n</body>\r\n</html>\r\n";
    // The comparison comes first because the sizes are unsigned and a difference below zero would
    // wrap to a huge filler. For status 302 the head is 126 bytes and the tail 24, so a page of
    // 1000 gets 850 dashes, and one of 100 gets none and is 150 long.
    const std::size_t filler =
        pageBytes > head.size() + tail.size() ? pageBytes - head.size() - tail.size() : 0;
    return {.status = status,
            .body = head + std::string(filler, '-') + tail,
            .headers = {{"Location", location}},
            .ending = ending};
}

HttpServer::HttpServer(std::function<Response(const Request&)> handler)
    : HttpServer(std::move(handler), {}) {}

HttpServer::HttpServer(std::function<Response(const Request&)> handler, const std::filesystem::path& caFile)
    : _state(std::make_unique<State>()) {
    _state->handler = std::move(handler);
    // An empty path is how the other constructor asks for plain http.
    if (caFile.empty()) {
        _state->server = std::make_unique<httplib::Server>();
    } else {
        const LocalhostCertificate certificate;
        _state->server = std::make_unique<httplib::SSLServer>(certificate.Certificate(), certificate.Key());
        // Written before the server listens, so the file is there for a client as soon as the
        // constructor returns.
        Files::Write(caFile, certificate.ToPem());
        _state->scheme = "https";
    }
    httplib::Server& server = *_state->server;
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        _state->Handle(request, response);
    };
    // The pattern matches each path, so the handler alone decides what exists. The timeout of one
    // second keeps an idle kept-alive connection from occupying a pool thread for longer.
    server.Get(".*", handle).Post(".*", handle).set_tcp_nodelay(true).set_keep_alive_timeout(1);
    server.set_socket_options([](socket_t) {}); // Without SO_REUSEPORT, so parallel tests never share a port.
    // httplib takes ownership of the queue that this returns.
    server.new_task_queue = [] { return new httplib::ThreadPool(Threads); };
    // Binding is separate from listening so that the port is known, and a failure can be thrown,
    // on the constructor's own thread.
    _state->port = server.bind_to_any_port("127.0.0.1");
    if (_state->port <= 0) {
        throw std::runtime_error("Cannot listen on loopback");
    }
    _state->listener = std::thread([&server] { server.listen_after_bind(); });
    // httplib's stop() does nothing to a server that is not yet running, so an object destroyed
    // too early would wait for its listener without end.
    while (!server.is_running()) {
        std::this_thread::yield();
    }
}

HttpServer::~HttpServer() {
    // The flag has to come before the join: the listener returns only once the pool's threads are
    // done, and stalled answers occupy those until they are woken.
    _state->isStopping = true;
    _state->isStopping.notify_all();
    _state->server->stop();
    _state->listener.join();
}

std::string HttpServer::Url(const std::string& path) const {
    return _state->scheme + "://127.0.0.1:" + std::to_string(_state->port) + path;
}

std::vector<HttpServer::Request> HttpServer::Requests() const {
    // The caller gets a copy made under the lock, as the server's threads may append while the
    // test looks at it.
    const std::lock_guard lock(_state->mutex);
    return _state->requests;
}

namespace {

constexpr std::size_t MaxRequestHeadBytes = 64 << 10;

/// Whether the client took them all.
bool SendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that
        // has left into an error return; without it SIGPIPE would end the whole test process.
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

/// Waits until the client has acknowledged all that was sent to it, so that a manual clock stepped before the
/// next byte never runs ahead of the bytes. Whether it is still connected.
bool AwaitTaken(int socket) {
    int unacknowledged = 0;
    // SIOCOUTQ tells how many sent bytes the peer has not yet acknowledged. The poll serves as a
    // pause of one millisecond between two looks, and at the same time notices a client that hangs
    // up, which might never acknowledge the rest.
    while (ioctl(socket, SIOCOUTQ, &unacknowledged) == 0 && unacknowledged > 0) {
        pollfd entry{.fd = socket, .events = POLLRDHUP, .revents = 0};
        if (poll(&entry, 1, 1) != 0) {
            return false;
        }
    }
    return true;
}

/// The head of a request, or less when the client leaves first.
std::string ReceiveHead(int socket) {
    std::string head;
    char buffer[4096];
    // The whole head is searched each time, because the blank line that ends it can be split
    // between two reads. The limit is checked before a read, so the last one can exceed it by up
    // to 4095 bytes.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < MaxRequestHeadBytes) {
        const ssize_t received = recv(socket, buffer, sizeof buffer, 0);
        if (received <= 0) {
            break;
        }
        head.append(buffer, static_cast<std::size_t>(received));
    }
    return head;
}

Files::Descriptor ConnectToLoopback(const std::string& target) {
    constexpr std::string_view Loopback = "127.0.0.1:";
    const auto port = target.starts_with(Loopback)
                          ? Text::Parse<std::uint16_t>(target.substr(Loopback.size()))
                          : std::nullopt;
    if (!port) {
        return Files::Descriptor();
    }
    Files::Descriptor upstream(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(*port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (!upstream ||
        connect(upstream.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return Files::Descriptor();
    }
    return upstream;
}

/// Until either side closes.
void Relay(int client, int upstream) {
    // Bytes read from one end go to the other, at index 1 - from. The poll has no timeout, so the
    // tunnel ends when an end closes or when ~RawServer shuts the client's socket down.
    pollfd ends[] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
    char buffer[16 << 10];
    while (poll(ends, 2, -1) > 0) {
        for (std::size_t from = 0; from < 2; ++from) {
            // Not only POLLIN counts: a hangup or an error sets other bits, and the recv that
            // follows then reports the end.
            if (ends[from].revents == 0) {
                continue;
            }
            const ssize_t received = recv(ends[from].fd, buffer, sizeof buffer, 0);
            if (received <= 0) {
                return;
            }
            SendAll(ends[1 - from].fd, {buffer, static_cast<std::size_t>(received)});
        }
    }
}

} // namespace

// One thread accepts and each connection has its own. The mutex guards `clients`, `connections`
// and the handler; `isStopping` is atomic because connection threads read it without the mutex.
struct RawServer::State {
    void Listen() {
        while (true) {
            Files::Descriptor client(accept4(listener.Get(), nullptr, nullptr, SOCK_CLOEXEC));
            // Taken after the blocking accept and before the flag is read. A client that arrives
            // during the stop is thus either already in `clients`, where the destructor shuts it
            // down, or is dropped here.
            const std::lock_guard lock(mutex);
            if (!client || isStopping) {
                return;
            }
            // The number is read before the move empties `client`. The thread can use it for its
            // whole life, because `clients` keeps the descriptor open.
            const int socket = client.Get();
            // Each of the slow bytes goes at once.
            const int noDelay = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
            clients.push_back(std::move(client));
            connections.emplace_back([this, socket] { Serve(socket); });
        }
    }

    void Serve(int client) {
        const std::string head = ReceiveHead(client);
        // "GET /a HTTP/1.1" splits into three fields, and the second, "/a", is the target. A first
        // line without a target never reaches the handler.
        const auto fields = Text::Split(head.substr(0, head.find("\r\n")), ' ');
        if (fields.size() < 2) {
            return;
        }
        // Covers only the handler. Sending under it would let one stalled answer block the other
        // connections, and the destructor, which needs this mutex to stop them.
        std::unique_lock lock(mutex);
        const Answer answer = handler(fields[1]);
        lock.unlock();

        SendAll(client, answer.bytes);
        // `pace` must be set when there are slow bytes, since calling an empty std::function
        // throws. Waiting for each acknowledgement before the next call keeps a manual clock
        // behind what the client has received.
        for (const char byte : answer.slowBytes) {
            answer.pace();
            if (!SendAll(client, {&byte, 1}) || !AwaitTaken(client)) {
                break;
            }
        }
        if (answer.then == Answer::Then::Repeat) {
            do {
                if (answer.pace) {
                    answer.pace();
                }
            } while (!isStopping && SendAll(client, answer.repeated));
        } else if (answer.then == Answer::Then::Stall) {
            isStopping.wait(false);
        } else if (answer.then == Answer::Then::Tunnel) {
            if (const Files::Descriptor upstream = ConnectToLoopback(fields[1])) {
                Relay(client, upstream.Get());
            }
        }
        // Only shut down, not closed: the descriptor stays in `clients`, so its number cannot pass
        // to another socket that the destructor would then shut down by mistake.
        shutdown(client, SHUT_RDWR);
    }

    std::function<Answer(const std::string&)> handler;
    Files::Descriptor listener;
    int port = 0;
    std::mutex mutex;
    std::atomic<bool> isStopping{false};
    // Closed only once their threads have ended.
    std::list<Files::Descriptor> clients;
    // A finished thread stays in the list until the destructor joins it.
    std::list<std::thread> connections;
    std::thread listening;
};

RawServer::RawServer(std::function<Answer(const std::string& target)> handler)
    : _state(std::make_unique<State>()) {
    _state->handler = std::move(handler);
    _state->listener = Files::Descriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    const int listener = _state->listener.Get();
    // The address has port 0, for which the kernel picks a free one; getsockname then writes the
    // chosen port into `address`.
    if (!_state->listener || bind(listener, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        listen(listener, SOMAXCONN) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("Cannot listen on loopback");
    }
    _state->port = ntohs(address.sin_port);
    _state->listening = std::thread([state = _state.get()] { state->Listen(); });
}

RawServer::~RawServer() {
    {
        // Holding the lock fixes the set of clients while they are shut down. The shutdowns wake
        // threads blocked in accept, recv, send or poll, which the flag alone would not. The lock
        // must be released before the joins, because the listening thread takes it before it sees
        // the flag.
        const std::lock_guard lock(_state->mutex);
        _state->isStopping = true;
        _state->isStopping.notify_all();
        shutdown(_state->listener.Get(), SHUT_RDWR);
        for (const Files::Descriptor& client : _state->clients) {
            shutdown(client.Get(), SHUT_RDWR);
        }
    }
    // The listening thread goes first: once it has ended, nothing adds to `connections` while the
    // loop walks over it.
    _state->listening.join();
    for (std::thread& connection : _state->connections) {
        connection.join();
    }
}

std::string RawServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_state->port) + path;
}

} // namespace Kivo::Testing
