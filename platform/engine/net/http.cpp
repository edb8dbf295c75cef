#include "platform/engine/net/http.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <new>
#include <optional>

#include <curl/curl.h>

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
/// How often a silent transfer looks at the app's clock.
constexpr int PollMilliseconds = 50;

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

/// The status line and the headers of one answer that matter here.
struct Head {
    int status = 0;
    std::optional<std::uint64_t> length;
    bool isMoved = false;
};

/// One request on its way.
class Transfer {
public:
    Transfer(CURL* easy, const HttpRequest& request)
        : _easy(easy), _request(request), _headers(MakeHeaders(request)) {
        const bool isSecure = Text::ToLower(request.url).starts_with("https:");
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, isSecure ? "https" : "http,https");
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

    bool IsTimedOut() const {
        const Seconds now = Clock::RealTime();
        const auto exceeds = [](Seconds elapsed, Seconds limit) {
            return limit > Seconds::zero() && elapsed >= limit;
        };
        return exceeds(now - _started, _request.timeout) || exceeds(now - _lastData, _request.stallTimeout);
    }

    HttpResponse Abort(std::string reason) const {
        return {HttpResult::ConnectionError, Status(), std::move(reason)};
    }

    HttpResponse Finish(CURLcode code) {
        if (_bodyError) {
            return {HttpResult::DataProcessingError, Status(), *_bodyError};
        }
        if (code != CURLE_OK && code != CURLE_WRITE_ERROR) {
            return Abort(curl_easy_strerror(code));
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

    /// Sees the header lines of every answer, those of the redirects that are followed too, and the trailers
    /// of a chunked body. An announced length is refused when its head ends, before any of the body is read:
    /// for the answer delivered against the caller's bound, and for a redirect's page, which is read and
    /// dropped, against what an answer may send besides its body. A failure's body is never read at all.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::string_view line(data, size * count);
        auto& head = transfer._head;
        if (!head) {
            if (Text::ToLower(line).starts_with("http/")) {
                const auto fields = Text::Split(Text::Trim(line), ' ');
                head = Head{fields.size() > 1 ? Text::Parse<int>(fields[1]).value_or(0) : 0};
            }
            return line.size();
        }
        const std::size_t colon = line.find(':');
        const std::string name = Text::ToLower(Text::Trim(line.substr(0, colon)));
        if (name == "content-length") {
            head->length = AnnouncedLength(line.substr(colon + 1));
        } else if (name == "location") {
            head->isMoved = true;
        } else if (Text::Trim(line).empty()) {
            const bool goesOn = transfer.EndHead(*head);
            head.reset();
            return goesOn ? line.size() : 0;
        }
        return line.size();
    }

    /// Read as libcurl reads it: the digits at the start, and a number too large for 64 bits as the largest.
    static std::optional<std::uint64_t> AnnouncedLength(std::string_view value) {
        value = Text::Trim(value);
        const std::string_view digits = value.substr(0, value.find_first_not_of("0123456789"));
        if (digits.empty()) {
            return std::nullopt;
        }
        return Text::Parse<std::uint64_t>(digits).value_or(std::numeric_limits<std::uint64_t>::max());
    }

    /// Whether the transfer goes on after this head.
    bool EndHead(const Head& head) {
        const auto& [status, length, isMoved] = head;
        const bool isFollowed = status / 100 == 3 && isMoved && _request.method == HttpMethod::Get;
        // An interim answer, or a trailer that only looked like a status line.
        if (status / 100 == 1 || status == 0) {
            return true;
        }
        if (status / 100 == 2) {
            if (length > _request.maxBodyBytes) {
                _bodyError = TooLong();
            }
            return !_bodyError;
        }
        if (isFollowed) {
            if (length > MaxOverheadBytes) {
                _bodyError = TooMuchBesides();
            }
            return !_bodyError;
        }
        // A failure, whose body nobody reads: it ends here, as a ProtocolError, however it goes on.
        return false;
    }

    static std::string TooMuchBesides() { return "The answer has too much besides its body"; }

    /// libcurl reads a redirect's body, chunk extensions and trailers without limit, and keeps the trailers
    /// in memory. Only its trace shows how much of them arrives.
    static int OnTrace(CURL*, curl_infotype kind, char*, std::size_t size, void* self) {
        if (kind == CURLINFO_HEADER_IN || kind == CURLINFO_DATA_IN) {
            static_cast<Transfer*>(self)->_arrived += size;
        }
        return 0;
    }

    static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::uint64_t body = transfer._received;
        if (transfer._arrived <= body + body / BodyBytesPerFramingByte + MaxOverheadBytes) {
            return 0;
        }
        transfer._bodyError = TooMuchBesides();
        return 1;
    }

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
        _lastData = Clock::RealTime();
    }

    CURL* _easy;
    const HttpRequest& _request;
    HeaderList _headers;
    Seconds _started = Clock::RealTime();
    Seconds _lastData = _started;
    /// Bytes of the whole exchange, and of its body.
    std::uint64_t _arrived = 0;
    std::uint64_t _received = 0;
    /// What the head that is arriving has said so far; absent between heads.
    std::optional<Head> _head;
    std::string _body;
    std::optional<std::string> _bodyError;
};

HttpResponse Drive(CURLM* multi, Transfer& transfer, const std::stop_token& cancel) {
    const std::stop_token shutdown = Workers::ShutdownToken();
    const auto wakeUp = [multi] { curl_multi_wakeup(multi); };
    const std::stop_callback onCancel(cancel, wakeUp);
    const std::stop_callback onShutdown(shutdown, wakeUp);

    while (!cancel.stop_requested() && !shutdown.stop_requested()) {
        int count = 0;
        if (const CURLMcode code = curl_multi_perform(multi, &count); code != CURLM_OK) {
            return transfer.Abort(curl_multi_strerror(code));
        }
        if (const CURLMsg* done = curl_multi_info_read(multi, &count)) {
            return transfer.Finish(done->data.result);
        }
        if (transfer.IsTimedOut()) {
            return transfer.Abort("Request timeout");
        }
        curl_multi_poll(multi, nullptr, 0, PollMilliseconds, nullptr);
    }
    return transfer.Abort("Request aborted");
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
    Transfer transfer(_handles->easy.get(), request);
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
