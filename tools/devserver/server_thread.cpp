#include "tools/devserver/server_thread.h"

#include <httplib.h>

#include "platform/engine/data/format.h"

namespace Kivo {
namespace {

int Bind(httplib::Server& server, int port) {
    // The library's own options would let two servers share a port, each getting some of the requests.
    server.set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    server.set_tcp_nodelay(true);
    // Stopping waits for idle connections to time out.
    server.set_keep_alive_timeout(1);

    if (port == 0) {
        if (const int chosen = server.bind_to_any_port(ServerThread::Host); chosen > 0) {
            return chosen;
        }
    } else if (server.bind_to_port(ServerThread::Host, port)) {
        return port;
    }
    throw PortUnavailable(Format("Cannot listen on {}:{}", ServerThread::Host, port));
}

} // namespace

ServerThread::ServerThread(httplib::Server& server, int port)
    : _server(server), _port(Bind(server, port)), _thread([this] {
          _server.listen_after_bind();
          _ended = true;
      }) {
    // A stop that came before the server runs would be lost.
    while (!_server.is_running() && !_ended) {
        std::this_thread::yield();
    }
}

ServerThread::~ServerThread() {
    _server.stop();
    _thread.join();
}

} // namespace Kivo
