#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tools/devserver/server_thread.h"

namespace Kivo {

/// Serves a flat folder over HTTP on loopback. Only the last segment of an address counts, so the files
/// are found under whatever platform and version folders the launcher puts before it.
class FileServer {
public:
    /// Port 0 takes a free one. Throws std::runtime_error when the port cannot be had. A rate, in KiB a
    /// second for each connection, plays a slow network.
    explicit FileServer(const std::filesystem::path& folder, int port = 0, int rate = 0);
    ~FileServer();

    /// "http://127.0.0.1:PORT".
    std::string Url() const;

private:
    std::unique_ptr<httplib::Server> _server;
    ServerThread _thread;
};

} // namespace Kivo
