#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/engine/data/files.h"
#include "tools/devserver/backend/backend_api.h"
#include "tools/devserver/server_thread.h"

namespace Kivo {

/// A stand-in for the publisher's back end, served over HTTPS on loopback for as long as the object lives.
class BackendServer {
public:
    struct Options {
        /// 0 takes a free one.
        int port = 0;
        /// Gets the certificate that is made at each start, for the app to trust: a new file, an empty one,
        /// or one that holds a certificate that kivo-devserver wrote. The accounts are kept beside it, in
        /// "backend_accounts.json". The server holds that folder while it lives, through a lock on
        /// "kivo-devserver.lock" in it, so that a second server there is refused.
        std::filesystem::path caFile;
        /// Sees each request with its answer before that is sent, and may change the answer. It runs on the
        /// server's threads, one call at a time.
        std::function<void(const BackendRequest&, BackendAnswer&)> onExchange;
    };

    /// Returns once it accepts connections. Throws std::runtime_error, for instance when the port is taken or
    /// Check refuses `caFile`, and then has written nothing but the lock file (and the folder, if it was
    /// missing).
    explicit BackendServer(Options options);
    ~BackendServer();

    /// Throws std::runtime_error when the server would refuse `caFile`, or the accounts beside it, or when
    /// another server holds their folder, without writing or listening.
    static void Check(const std::filesystem::path& caFile);

    int Port() const { return _thread->Port(); }
    /// "127.0.0.1:PORT".
    std::string Host() const;

private:
    static Files::Descriptor CheckAndHold(const std::filesystem::path& caFile);
    BackendAnswer Answer(const BackendRequest& request);

    std::mutex _mutex;
    decltype(Options::onExchange) _onExchange;
    // Before the accounts, which are read only once the folder is held.
    Files::Descriptor _folderLock;
    BackendApi _api;
    std::unique_ptr<httplib::Server> _server;
    std::optional<ServerThread> _thread;
};

} // namespace Kivo
