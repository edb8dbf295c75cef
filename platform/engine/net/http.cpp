#include "platform/engine/net/http.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <utility>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/engine/async/workers.h"
#include "platform/engine/core/app.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/text.h"

namespace Kivo {
namespace {

constexpr long MaxRedirects = 10;
constexpr long ReceiveBufferBytes = 128L * 1024;
/// What an answer may send besides its body: this much, and a share of the body for the framing of chunks.
constexpr std::uint64_t MaxOverheadBytes = 1 << 20;
constexpr std::uint64_t BodyBytesPerFramingByte = 32;
/// What libcurl keeps for each line of a head or a trailer besides its bytes (about 70 bytes in 7.88), so
/// that tiny lines bound its memory as long ones do.
constexpr std::uint64_t HeaderLineCost = 64;
/// How often a silent transfer looks at the app's clock and at its sockets.
constexpr int PollMilliseconds = 50;
constexpr Seconds PollInterval = std::chrono::milliseconds(PollMilliseconds);

using HeaderList = std::unique_ptr<curl_slist, void (*)(curl_slist*)>;

HeaderList MakeHeaders(const HttpRequest& request) {
    HeaderList list(curl_slist_append(nullptr, "Expect:"), curl_slist_free_all);
    for (const auto& [name, value] : request.headers) {
        std::string line = name + ": " + value;
        std::ranges::replace_if(
            line, [](char symbol) { return symbol == '\r' || symbol == '\n' || symbol == '\0'; }, ' ');
        // To libcurl "Name:" means "leave this header out", and "Name;" an empty one.
        if (Text::Trim(std::string_view(line).substr(name.size() + 1)).empty()) {
            line = line.substr(0, name.size()) + ";";
        }
        if (!list || !curl_slist_append(list.get(), line.c_str())) {
            throw std::bad_alloc();
        }
    }
    return list;
}

/// The sockets of a client's connections, and what the transfer's own connection had received when last
/// looked at: a byte that arrives ends a silence even while libcurl holds it unreported (a line of a head not
/// yet whole, a proxy's answer). Only the connection that the transfer uses counts, never an idle one in
/// libcurl's cache, on which a server may go on sending. The kernel counts the bytes (Linux 4.1 and later).
/// Where it keeps no count (an older kernel, or qemu's user mode, which gives only the first bytes of
/// TCP_INFO), a byte is seen while it waits to be read, so the sockets are looked at each time they wake the
/// transfer, before libcurl reads them.
class Sockets {
public:
    Sockets() = default;
    Sockets(const Sockets&) = delete;
    Sockets& operator=(const Sockets&) = delete;

    /// For CURLOPT_SOCKOPTFUNCTION, called for each socket that libcurl opens, always for the transfer on
    /// its way: once that has sent a request, the new socket is for another connection, which replaces the
    /// one it used. Until the next request the sockets opened are all the transfer's (one for each address
    /// that libcurl tries at once).
    static int OnOpened(void* self, curl_socket_t socket, curlsocktype) {
        auto& sockets = *static_cast<Sockets*>(self);
        sockets._open.insert(socket);
        if (std::exchange(sockets._hasRequested, false)) {
            sockets._current.clear();
        }
        sockets._current[socket] = Received(socket).value_or(0);
        return CURL_SOCKOPT_OK;
    }

    /// For CURLOPT_CLOSESOCKETFUNCTION, which libcurl keeps with each connection for as long as it lives.
    static int OnClosing(void* self, curl_socket_t socket) {
        auto& sockets = *static_cast<Sockets*>(self);
        sockets._open.erase(socket);
        sockets._current.erase(socket);
        return close(socket);
    }

    /// For CURLOPT_RESOLVER_START_FUNCTION, called before libcurl looks up the host of a new connection.
    /// Until that is open no connection is the transfer's own: the one that a redirect came on already waits
    /// idle in libcurl's cache, and a lookup may take minutes.
    static int OnResolving(void*, void*, void* self) {
        static_cast<Sockets*>(self)->Disown();
        return 0;
    }

    /// No connection is the transfer's own: it begins, or it looks up a host.
    void Disown() {
        _current.clear();
        _hasRequested = false;
    }

    /// The transfer sends a request on the connection between these ends ("IP PORT"), new or reused, which
    /// alone is its own from now on.
    void Use(const std::string& local, const std::string& peer) {
        _current.clear();
        for (const curl_socket_t socket : _open) {
            if (EndOf(socket, getsockname) == local && EndOf(socket, getpeername) == peer) {
                _current[socket] = Received(socket).value_or(0);
            }
        }
        _hasRequested = true;
    }

    /// Whether the transfer's connection has received a byte since the last look.
    bool HaveReceived() {
        bool have = false;
        for (auto& [socket, received] : _current) {
            if (const auto now = Received(socket)) {
                have = have || *now != received;
                received = *now;
            } else {
                have = have || HasWaitingBytes(socket);
            }
        }
        return have;
    }

    static std::string EndName(std::string_view ip, long port) { return Format("{} {}", ip, port); }

private:
    /// One end of a connected socket, as libcurl names it, or empty.
    static std::string EndOf(curl_socket_t socket, int (*look)(int, sockaddr*, socklen_t*)) {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        std::array<char, INET6_ADDRSTRLEN> ip{};
        if (look(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            return "";
        }
        if (address.ss_family == AF_INET) {
            const auto& ipv4 = reinterpret_cast<const sockaddr_in&>(address);
            return inet_ntop(AF_INET, &ipv4.sin_addr, ip.data(), ip.size())
                       ? EndName(ip.data(), ntohs(ipv4.sin_port))
                       : "";
        }
        if (address.ss_family == AF_INET6) {
            const auto& ipv6 = reinterpret_cast<const sockaddr_in6&>(address);
            return inet_ntop(AF_INET6, &ipv6.sin6_addr, ip.data(), ip.size())
                       ? EndName(ip.data(), ntohs(ipv6.sin6_port))
                       : "";
        }
        return "";
    }

    /// A closed end is no byte: an idle connection that its server closed stays readable until libcurl next
    /// looks at it. Nor is what waits in a descriptor that is no longer a stream socket.
    static bool HasWaitingBytes(curl_socket_t socket) {
        int type = 0;
        socklen_t size = sizeof type;
        if (getsockopt(socket, SOL_SOCKET, SO_TYPE, &type, &size) != 0 || type != SOCK_STREAM) {
            return false;
        }
        pollfd entry{.fd = socket, .events = POLLIN | POLLRDHUP, .revents = 0};
        return poll(&entry, 1, 0) == 1 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) == 0 &&
               (entry.revents & POLLIN) != 0;
    }

    static std::optional<std::uint64_t> Received(curl_socket_t socket) {
        tcp_info info{};
        socklen_t size = sizeof info;
        if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
            size < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received) {
            return std::nullopt;
        }
        return info.tcpi_bytes_received;
    }

    std::set<curl_socket_t> _open;
    /// The transfer's own, with what each had received.
    std::map<curl_socket_t, std::uint64_t> _current;
    /// Whether the transfer has sent a request since a socket was last opened.
    bool _hasRequested = false;
};

/// One request on its way.
class Transfer {
public:
    Transfer(CURL* easy, Sockets& sockets, const HttpRequest& request, const std::stop_token& cancel)
        : _easy(easy), _sockets(sockets), _request(request), _cancel(cancel), _headers(MakeHeaders(request)) {
        sockets.Disown();
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A hop from https to http is refused by OnRequest, at any hop.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Transfer::OnRequest);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _curlError.data());
        curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &Sockets::OnOpened);
        curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, &sockets);
        curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &Sockets::OnClosing);
        curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, &sockets);
        curl_easy_setopt(easy, CURLOPT_RESOLVER_START_FUNCTION, &Sockets::OnResolving);
        curl_easy_setopt(easy, CURLOPT_RESOLVER_START_DATA, &sockets);
        // A transfer that ends during a lookup leaves it to end on its own thread, never waits for it when
        // it is removed: a resolver that gets no answer goes on for minutes, past every bound and cancel.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, ReceiveBufferBytes);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, _headers.get());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &Transfer::OnTrace);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        // Not CURLOPT_MAXFILESIZE: libcurl holds it against the page of each redirect too.
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        // A proxy's answer to CONNECT is not the server's, and OnHeader would judge it as if it were.
        curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        if (const auto& caFile = App::Options().caFile; !caFile.empty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        }
        if (request.method == HttpMethod::Post) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        } else {
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);
        }
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    /// The handle would still call back when it closes its connections.
    ~Transfer() { curl_easy_reset(_easy); }

    /// Why the transfer must end now, if it must: a cancel, the app's end or a time-out.
    std::optional<std::string> MustEnd() {
        if (_cancel.stop_requested() || Workers::ShutdownToken().stop_requested()) {
            return "Request aborted";
        }
        // Read before the sockets, so that a silence is never longer than the sockets' own.
        const Seconds now = Clock::RealTime();
        LookAtSockets(now);
        const auto exceeds = [](Seconds elapsed, Seconds limit) {
            return limit > Seconds::zero() && elapsed >= limit;
        };
        if (exceeds(now - _started, _request.timeout) || exceeds(now - _lastData, _request.stallTimeout)) {
            return "Request timeout";
        }
        return std::nullopt;
    }

    /// Notes a byte that the sockets have received since they were last looked at.
    void LookAtSockets(Seconds now = Clock::RealTime()) {
        if (now - _lastData >= PollInterval && _sockets.HaveReceived()) {
            NoteArrival();
        }
    }

    HttpResponse Abort(std::string reason) const {
        return {HttpResult::ConnectionError, Status(), std::move(reason)};
    }

    HttpResponse Finish(CURLcode code) {
        if (_ending) {
            return Abort(*_ending);
        }
        if (_bodyError) {
            return {HttpResult::DataProcessingError, Status(), *_bodyError};
        }
        if (code != CURLE_OK && code != CURLE_WRITE_ERROR) {
            return Abort(Explain(code));
        }
        // libcurl takes a connection closed within the last head for the end of an answer without a body.
        long redirects = 0;
        curl_easy_getinfo(_easy, CURLINFO_REDIRECT_COUNT, &redirects);
        if (_headsEnded <= redirects) {
            return Abort("The answer ends within its head");
        }
        if (!IsAccepted()) {
            return {HttpResult::ProtocolError, Status(), Format("HTTP status {}", Status())};
        }
        if (code != CURLE_OK) {
            return Abort(curl_easy_strerror(code));
        }
        return {HttpResult::Success, Status(), "", std::move(_body)};
    }

private:
    int Status() const {
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        return static_cast<int>(status);
    }

    bool IsAccepted() const { return Status() / 100 == 2; }

    std::string TooLong() const {
        return Format("The answer is longer than {} bytes", _request.maxBodyBytes);
    }

    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        if (!transfer.IsAccepted()) {
            return CURL_WRITEFUNC_ERROR;
        }
        try {
            transfer.Take({data, size * count});
            return size * count;
        } catch (const std::exception& error) {
            transfer._bodyError = error.what();
            return CURL_WRITEFUNC_ERROR;
        }
    }

    /// Sees the heads of the answers, those of the redirects that are followed and interim ones too, and the
    /// trailers of a chunked body, which never end with a blank line. Each head is judged at its blank line,
    /// from what libcurl has read of it: the delivered answer's announced length is refused against the
    /// caller's bound before any of its body is read. A failure's body is never read at all.
    /// Every line counts among what an answer may send besides its body, and is refused past it at once:
    /// libcurl keeps every line in memory, trailers too.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::string_view line(data, size * count);
        transfer.NoteArrival();
        transfer._headBytes += line.size() + HeaderLineCost;
        if (transfer.HeadsAndPagesPass()) {
            transfer._bodyError = transfer.TooMuchBesides();
            return 0;
        }
        // libcurl's own test for the end of a head.
        if (!line.starts_with('\r') && !line.starts_with('\n')) {
            return line.size();
        }
        return transfer.EndHead() ? line.size() : 0;
    }

    /// Whether the transfer goes on after this head.
    bool EndHead() {
        const int status = Status();
        _isRedirectPage = false;
        if (status / 100 == 1) {
            return true;
        }
        ++_headsEnded;
        if (status / 100 == 2) {
            curl_off_t length = -1;
            curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            if (length >= 0 && static_cast<std::uint64_t>(length) > _request.maxBodyBytes) {
                _bodyError = TooLong();
            }
            return !_bodyError;
        }
        // A redirect's page is charged as it arrives, never by the length it announces: libcurl reads none of
        // it where the server closes the connection. A failure, whose body nobody reads, ends here as a
        // ProtocolError, however it goes on.
        _isRedirectPage = IsFollowed(status);
        return _isRedirectPage;
    }

    /// As libcurl decides it: a GET's 3xx with a Location that is not empty.
    bool IsFollowed(int status) const {
        return _request.method == HttpMethod::Get && status / 100 == 3 && Location();
    }

    /// The Location of the head read now that libcurl follows: the first that is not empty.
    const char* Location() const {
        curl_header* location = nullptr;
        for (std::size_t index = 0;
             curl_easy_header(_easy, "Location", index, CURLH_HEADER, -1, &location) == CURLHE_OK; ++index) {
            if (*location->value != '\0') {
                return location->value;
            }
        }
        return nullptr;
    }

    /// For CURLOPT_PREREQFUNCTION: libcurl calls it before it sends each request, on the connection that it
    /// sends it on. A redirect is judged by the request that libcurl makes for it, whatever its Location
    /// holds. A scheme that cannot be read counts as https before the hop and as http after it.
    static int OnRequest(void* self, char* peerIp, char* localIp, int peerPort, int localPort) {
        auto& transfer = *static_cast<Transfer*>(self);
        transfer._sockets.Use(Sockets::EndName(localIp, localPort), Sockets::EndName(peerIp, peerPort));
        const char* scheme = nullptr;
        const bool isKnown =
            curl_easy_getinfo(transfer._easy, CURLINFO_SCHEME, &scheme) == CURLE_OK && scheme;
        const bool isHttps = isKnown && Text::ToLower(scheme) == "https";
        if (std::exchange(transfer._mayBeHttps, isHttps || !isKnown) && !isHttps) {
            transfer._ending = "A redirect from https to http is refused";
            return CURL_PREREQFUNC_ABORT;
        }
        return CURL_PREREQFUNC_OK;
    }

    /// Whether the heads, the trailers and the pages of redirects pass what an answer may send besides its
    /// body.
    bool HeadsAndPagesPass() const { return _headBytes + _pageBytes > MaxOverheadBytes; }

    /// Whether all that arrived passes it with the framing of chunks.
    bool HasTooMuchBesides() const {
        const std::uint64_t body = _received;
        return HeadsAndPagesPass() || _arrived > body + body / BodyBytesPerFramingByte + MaxOverheadBytes;
    }

    /// Without a body, what arrives is heads and pages; with one, the excess is the framing of its chunks.
    std::string TooMuchBesides() const {
        const std::string_view tooMuch = "The answer has too much besides its body";
        return _received == 0 || HeadsAndPagesPass()
                   ? Format("{}: its heads, trailers and redirects' pages pass {} bytes", tooMuch,
                            MaxOverheadBytes)
                   : std::string(tooMuch);
    }

    /// libcurl's message, or a plainer one where libcurl's would mislead.
    std::string Explain(CURLcode code) const {
        if (const auto refusal = ProxyRefusal()) {
            return Format("The proxy {} refused the connection: HTTP status {}", PeerAddress(), *refusal);
        }
        // libcurl 7.88's code for a trailer line without a colon.
        if (code == CURLE_BAD_FUNCTION_ARGUMENT) {
            return "The server's answer is malformed";
        }
        // The detail, such as what is wrong with a status line or a chunk, is only in libcurl's error buffer.
        return _curlError.front() != '\0' ? _curlError.data() : curl_easy_strerror(code);
    }

    /// Of the last connection, the proxy's where there is one: never the proxy's setting, which may hold
    /// its password.
    std::string PeerAddress() const {
        const char* ip = nullptr;
        long port = 0;
        curl_easy_getinfo(_easy, CURLINFO_PRIMARY_IP, &ip);
        curl_easy_getinfo(_easy, CURLINFO_PRIMARY_PORT, &port);
        const std::string host = ip ? ip : "";
        return host.find(':') == std::string::npos ? Format("{}:{}", host, port)
                                                   : Format("[{}]:{}", host, port);
    }

    /// libcurl reads a redirect's body, chunk extensions and trailers without limit, and keeps the trailers
    /// in memory. Only its trace shows how much of them arrives.
    static int OnTrace(CURL*, curl_infotype kind, char*, std::size_t size, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        if (kind == CURLINFO_HEADER_IN || kind == CURLINFO_DATA_IN) {
            transfer._arrived += size;
            transfer._pageBytes += transfer._isRedirectPage && kind == CURLINFO_DATA_IN ? size : 0;
        }
        if (kind == CURLINFO_HEADER_IN || kind == CURLINFO_DATA_IN || kind == CURLINFO_SSL_DATA_IN) {
            transfer.NoteArrival();
        }
        return 0;
    }

    /// libcurl 7.88 calls it for each byte of a proxy's answer to CONNECT, which it reads in a loop of its
    /// own, so that no time-out of the caller's nor any cancel would end it otherwise.
    static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto& transfer = *static_cast<Transfer*>(self);
        if (transfer.ProxyRefusal()) {
            return 1;
        }
        if (auto ending = transfer.MustEnd()) {
            transfer._ending = std::move(ending);
            return 1;
        }
        if (transfer.HasTooMuchBesides()) {
            transfer._bodyError = transfer.TooMuchBesides();
            return 1;
        }
        return 0;
    }

    /// The status of a proxy's answer to CONNECT that refused it, known from its status line on: its page is
    /// left unread, since libcurl asks no proxy again (no proxy authentication but Basic, which goes with the
    /// first CONNECT).
    std::optional<long> ProxyRefusal() const {
        long proxyStatus = 0;
        curl_easy_getinfo(_easy, CURLINFO_HTTP_CONNECTCODE, &proxyStatus);
        return proxyStatus != 0 && proxyStatus / 100 != 2 ? std::optional(proxyStatus) : std::nullopt;
    }

    void NoteArrival() { _lastData = Clock::RealTime(); }

    void Take(std::string_view piece) {
        _received += piece.size();
        if (_received > _request.maxBodyBytes) {
            throw std::length_error(TooLong());
        }
        if (_request.bodySink) {
            _request.bodySink(piece);
        } else {
            _body.append(piece);
        }
        NoteArrival();
    }

    CURL* _easy;
    Sockets& _sockets;
    const HttpRequest& _request;
    const std::stop_token& _cancel;
    HeaderList _headers;
    std::array<char, CURL_ERROR_SIZE> _curlError{};
    Seconds _started = Clock::RealTime();
    Seconds _lastData = _started;
    /// Bytes of the whole exchange, of its heads and trailers, of the pages of its redirects, and of its
    /// body.
    std::uint64_t _arrived = 0;
    std::uint64_t _headBytes = 0;
    std::uint64_t _pageBytes = 0;
    std::uint64_t _received = 0;
    /// Heads ended, interim ones aside.
    long _headsEnded = 0;
    /// Whether the body arriving is the page of a redirect that is followed.
    bool _isRedirectPage = false;
    /// Whether the last request may have gone over https.
    bool _mayBeHttps = false;
    std::string _body;
    std::optional<std::string> _bodyError;
    /// Why the transfer ended early as a ConnectionError.
    std::optional<std::string> _ending;
};

HttpResponse Drive(CURLM* multi, Transfer& transfer, const std::stop_token& cancel) {
    const auto wakeUp = [multi] { curl_multi_wakeup(multi); };
    const std::stop_callback onCancel(cancel, wakeUp);
    const std::stop_callback onShutdown(Workers::ShutdownToken(), wakeUp);

    while (true) {
        int count = 0;
        if (const CURLMcode code = curl_multi_perform(multi, &count); code != CURLM_OK) {
            return transfer.Abort(curl_multi_strerror(code));
        }
        if (const CURLMsg* done = curl_multi_info_read(multi, &count)) {
            return transfer.Finish(done->data.result);
        }
        if (auto ending = transfer.MustEnd()) {
            return transfer.Abort(std::move(*ending));
        }
        curl_multi_poll(multi, nullptr, 0, PollMilliseconds, nullptr);
        // Before libcurl reads what woke it.
        transfer.LookAtSockets();
    }
}

} // namespace

std::string_view ToString(HttpResult result) {
    switch (result) {
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::DataProcessingError: return "DataProcessingError";
    }
    return "Unknown";
}

struct HttpClient::Handles {
    /// Outlives the handles, whose connections tell it when they close.
    Sockets sockets;
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi{curl_multi_init(), curl_multi_cleanup};
    std::unique_ptr<CURL, void (*)(CURL*)> easy{curl_easy_init(), curl_easy_cleanup};
};

HttpClient::HttpClient() {
    static std::once_flag initialized;
    std::call_once(initialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _handles = std::make_unique<Handles>();
    if (!_handles->multi || !_handles->easy) {
        throw std::bad_alloc();
    }
}

HttpClient::~HttpClient() = default;

HttpResponse HttpClient::Perform(const HttpRequest& request, const std::stop_token& cancel) {
    Transfer transfer(_handles->easy.get(), _handles->sockets, request, cancel);
    curl_multi_add_handle(_handles->multi.get(), _handles->easy.get());
    HttpResponse response = Drive(_handles->multi.get(), transfer, cancel);
    curl_multi_remove_handle(_handles->multi.get(), _handles->easy.get());
    return response;
}

HttpCall::HttpCall(HttpRequest request)
    : _response(Workers::Run([request = std::move(request), cancel = _cancel.get_token()] {
          return HttpClient().Perform(request, cancel);
      })) {}

} // namespace Kivo
