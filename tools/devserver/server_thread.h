#pragma once

#include <atomic>
#include <stdexcept>
#include <thread>

namespace httplib {
class Server;
}

namespace Kivo {

/// The port is taken, or not allowed to this user.
class PortUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Runs a server on loopback for as long as the object exists. The server must outlive it.
class ServerThread {
public:
    static constexpr const char* Host = "127.0.0.1";

    /// Port 0 takes a free one. Throws PortUnavailable when the port cannot be had.
    ServerThread(httplib::Server& server, int port);
    ~ServerThread();

    int Port() const { return _port; }

private:
    httplib::Server& _server;
    int _port;
    std::atomic<bool> _ended{false};
    std::thread _thread;
};

} // namespace Kivo
