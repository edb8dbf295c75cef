#include "tools/devserver/backend/backend_server.h"

#include <optional>

#include <httplib.h>

#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"
#include "tools/devserver/backend/localhost_certificate.h"

namespace Kivo {

namespace {

constexpr std::size_t MaxBodyBytes = 1 << 20;

BackendRequest ToBackendRequest(const httplib::Request& received) {
    BackendRequest request{.path = received.path.substr(1), .body = received.body};
    for (const auto& [name, value] : received.headers) {
        request.headers[Text::ToLower(name)] = value;
    }
    return request;
}

/// Given another file by mistake, such as a signing key, the server would destroy it.
void RequireNewOrCertificate(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) {
        return;
    }
    const std::optional<std::string> content = Files::Read(file);
    if (!content || !LocalhostCertificate::IsPem(*content)) {
        throw std::runtime_error(
            Format("{0} is neither a new file nor a certificate, so the back end does not write its "
                   "certificate over it",
                   file.string()));
    }
}

} // namespace

BackendServer::BackendServer(Options options)
    : _onExchange(std::move(options.onExchange)),
      _api(options.caFile.parent_path() / "backend_accounts.json") {
    RequireNewOrCertificate(options.caFile);
    const LocalhostCertificate certificate;
    _server = std::make_unique<httplib::SSLServer>(certificate.Certificate(), certificate.Key());
    _server->set_payload_max_length(MaxBodyBytes);
    _server->Post("/.*", [this](const httplib::Request& request, httplib::Response& response) {
        const BackendAnswer answer = Answer(ToBackendRequest(request));
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
    });
    _thread.emplace(*_server, options.port);
    // Last, so that a start on a port that is taken leaves the running server's certificate alone.
    Files::WriteAtomically(options.caFile, certificate.ToPem());
}

BackendServer::~BackendServer() = default;

std::string BackendServer::Host() const {
    return Format("{0}:{1}", ServerThread::Host, Port());
}

BackendAnswer BackendServer::Answer(const BackendRequest& request) {
    const std::lock_guard lock(_mutex);
    BackendAnswer answer = _api.Handle(request);
    if (_onExchange) {
        _onExchange(request, answer);
    }
    return answer;
}

} // namespace Kivo
