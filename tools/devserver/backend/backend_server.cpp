#include "tools/devserver/backend/backend_server.h"

#include <optional>

#include <fcntl.h>
#include <httplib.h>
#include <unistd.h>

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

/// More than a certificate ever takes.
constexpr std::uintmax_t MaxCertificateBytes = 64 << 10;

bool IsEmptyOrOwnCertificate(std::string_view content) {
    return Text::Trim(content).empty() || LocalhostCertificate::IsOwnPem(content);
}

std::filesystem::path FolderOf(const std::filesystem::path& caFile) {
    return caFile.has_parent_path() ? caFile.parent_path() : ".";
}

std::filesystem::path AccountsFile(const std::filesystem::path& caFile) {
    return caFile.parent_path() / "backend_accounts.json";
}

/// Two servers on one folder would each write the other's certificate over, and each rewrite the accounts
/// whole, so that the last one to write wins. Without `make`, it only looks, and gives no descriptor where
/// there is no lock file yet.
Files::Descriptor LockFolder(const std::filesystem::path& caFile, bool make) {
    const std::filesystem::path folder = FolderOf(caFile);
    const std::filesystem::path file = folder / "kivo-devserver.lock";
    Files::Descriptor lock;
    if (make) {
        std::filesystem::create_directories(folder);
        lock = Files::Descriptor::Open(file, O_RDWR | O_CREAT, 0600);
    } else if (std::filesystem::exists(file)) {
        lock = Files::Descriptor::Open(file, O_RDONLY);
    } else {
        return lock;
    }
    if (!lock.TryLock()) {
        throw std::runtime_error(
            Format("Another kivo-devserver is running on {0}, where it keeps its certificate and "
                   "accounts: stop it, or give this one a certificate file in another folder",
                   folder.string()));
    }
    return lock;
}

/// Where the certificate's folder is made if it is missing, the folder above must take it.
void RequireWritableFolder(const std::filesystem::path& file) {
    std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
    while (!std::filesystem::exists(folder) && folder.has_relative_path()) {
        folder = folder.parent_path();
    }
    if (!std::filesystem::is_directory(folder) || access(folder.c_str(), W_OK | X_OK) != 0) {
        throw std::runtime_error(
            Format("{0} cannot get the certificate: {1} is not a folder that can be written", file.string(),
                   folder.string()));
    }
}

} // namespace

void BackendServer::Check(const std::filesystem::path& caFile) {
    if (caFile.empty()) {
        throw std::runtime_error("The back end needs a file name for its certificate");
    }
    // Given another file by mistake, such as a signing key or the system's bundle of authorities, it would
    // destroy it.
    const std::filesystem::file_status status = std::filesystem::status(caFile);
    if (status.type() != std::filesystem::file_type::not_found &&
        (!std::filesystem::is_regular_file(status) ||
         std::filesystem::file_size(caFile) > MaxCertificateBytes ||
         !IsEmptyOrOwnCertificate(Files::Read(caFile).value_or("")))) {
        throw std::runtime_error(Format(
            "{0} is neither a new file, an empty one nor a certificate that kivo-devserver wrote, so the "
            "back end does not write its certificate over it",
            caFile.string()));
    }
    RequireWritableFolder(caFile);
    LockFolder(caFile, false);
    // It throws for a damaged file, and writes nothing.
    const BackendApi accounts(AccountsFile(caFile));
}

Files::Descriptor BackendServer::CheckAndHold(const std::filesystem::path& caFile) {
    Check(caFile);
    return LockFolder(caFile, true);
}

BackendServer::BackendServer(Options options)
    : _onExchange(std::move(options.onExchange)),
      _folderLock(CheckAndHold(options.caFile)),
      _api(AccountsFile(options.caFile)) {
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
