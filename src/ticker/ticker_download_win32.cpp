#include "ticker/ticker_download.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <optional>
#include <thread>

#include "ticker/connection_hang_up_win32.h"
#include "ticker/ticker_source.h"

namespace {

using Clock = std::chrono::steady_clock;

// One WinINet handle, closed when this goes.
class InternetHandle {
public:
    explicit InternetHandle(HINTERNET handle) : handle_(handle) {}
    ~InternetHandle() {
        if (handle_ != nullptr) InternetCloseHandle(handle_);
    }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;

    HINTERNET get() const { return handle_; }

private:
    HINTERNET handle_;
};

// The request in progress, shared between the download's thread and its caller. Closing a WinINet
// handle from another thread is the documented way to end a call that is waiting on it, so the
// caller closes the request when it gives up. Whichever of the two closes it first takes it out
// of the slot, so it is closed exactly once. A request whose reply was not read to its end (refused,
// timed out, stopped) has its connection hung up first, so that closing it reads nothing more.
class RequestSlot {
public:
    // Takes ownership of a new request to `host`:`port`; a slot already cancelled closes it at once.
    bool Put(HINTERNET request, const std::string& host, INTERNET_PORT port) {
        const std::lock_guard lock(mutex_);
        if (cancelled_) {
            InternetCloseHandle(request);
            return false;
        }
        request_ = request;
        host_ = host;
        port_ = port;
        replyRead_ = false;
        return true;
    }
    // The reply was read to its end: the connection may be closed in the ordinary way.
    void ReplyRead() {
        const std::lock_guard lock(mutex_);
        replyRead_ = true;
    }
    HINTERNET Get() const {
        const std::lock_guard lock(mutex_);
        return request_;
    }
    void Close() {
        const std::lock_guard lock(mutex_);
        CloseLocked();
    }
    void Cancel() {
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
        CloseLocked();
    }
    ~RequestSlot() { Close(); }

private:
    void CloseLocked() {
        if (request_ == nullptr) return;
        if (!replyRead_) HangUpConnectionsTo(host_, port_);
        InternetCloseHandle(request_);
        request_ = nullptr;
    }

    mutable std::mutex mutex_;
    HINTERNET request_ = nullptr;
    std::string host_;
    INTERNET_PORT port_ = 0;
    bool replyRead_ = false;
    bool cancelled_ = false;
};

// The parts of a web address that WinINet's HTTP calls take.
struct WebAddress {
    bool secure = false;
    std::string host;
    INTERNET_PORT port = 0;
    std::string path;  // path and query
};

std::optional<WebAddress> CrackWebAddress(const std::string& url) {
    if (!IsWebAddress(url)) return std::nullopt;
    char host[INTERNET_MAX_HOST_NAME_LENGTH + 1] = {};
    char path[INTERNET_MAX_PATH_LENGTH + 1] = {};
    char extra[INTERNET_MAX_PATH_LENGTH + 1] = {};
    URL_COMPONENTSA parts{};
    parts.dwStructSize = sizeof(parts);
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof(host);
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = sizeof(path);
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = sizeof(extra);
    if (!InternetCrackUrlA(url.c_str(), 0, 0, &parts)) return std::nullopt;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return std::nullopt;
    if (host[0] == '\0') return std::nullopt;
    WebAddress address;
    address.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    address.host = host;
    address.port = parts.nPort;
    address.path = std::string(path[0] == '\0' ? "/" : path) + extra;
    return address;
}

// `location` (absolute or relative) resolved against the address it came from.
std::optional<std::string> ResolveLocation(const std::string& base, const std::string& location) {
    char combined[INTERNET_MAX_URL_LENGTH + 1] = {};
    DWORD length = sizeof(combined);
    if (!InternetCombineUrlA(base.c_str(), location.c_str(), combined, &length, 0)) return std::nullopt;
    return std::string(combined, length);
}

std::optional<std::string> QueryText(HINTERNET request, DWORD what) {
    char text[INTERNET_MAX_URL_LENGTH + 1] = {};
    DWORD length = sizeof(text) - 1;
    DWORD index = 0;
    if (!HttpQueryInfoA(request, what, text, &length, &index)) return std::nullopt;
    return std::string(text, length);
}

int QueryStatus(HINTERNET request) {
    DWORD status = 0;
    DWORD length = sizeof(status);
    DWORD index = 0;
    if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &length, &index)) return 0;
    return static_cast<int>(status);
}

// Never from the cache, never into it, never asking the user, no cookies; redirects are
// followed here, where their number and their addresses are checked.
DWORD RequestFlags(bool secure) {
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                  INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;
    if (secure) flags |= INTERNET_FLAG_SECURE;
    return flags;
}

// Gives WinINet's own waits (connecting, sending, each read) the download's whole time limit, so
// a download left behind by its caller still ends by itself.
void LimitWaits(HINTERNET handle, Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    DWORD milliseconds = static_cast<DWORD>(std::max<long long>(left, 1));
    for (const DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
        InternetSetOptionA(handle, option, &milliseconds, sizeof(milliseconds));
    }
}

// One download on the thread that runs it: the session, the connection and the request, and the
// redirects followed so far. `stop` is raised when its caller gave up on it.
class Download {
public:
    Download(const std::atomic<bool>& stop, Clock::time_point deadline, RequestSlot& slot)
        : stop_(stop),
          deadline_(deadline),
          session_(InternetOpenA("Zorvik", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)),
          slot_(slot) {
        if (session_.get() != nullptr) LimitWaits(session_.get(), deadline_);
    }
    // The request goes before its connection and session.
    ~Download() { slot_.Close(); }
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

    TickerDownloadResult Run(std::string url) {
        if (!IsWebAddress(url)) return Outcome(TickerDownload::kNotWebAddress);
        if (session_.get() == nullptr) return Outcome(TickerDownload::kFailed);
        for (int redirects = 0;; ++redirects) {
            const std::optional<WebAddress> address = CrackWebAddress(url);
            if (!address) return Outcome(redirects == 0 ? TickerDownload::kNotWebAddress : TickerDownload::kBadRedirect);
            if (!Send(*address)) return Ended(TickerDownload::kFailed);
            result_.httpStatus = QueryStatus(slot_.Get());
            if (!IsRedirectStatus(result_.httpStatus)) break;
            if (redirects == kMaxTickerRedirects) return Outcome(TickerDownload::kTooManyRedirects);
            const std::optional<std::string> location = QueryText(slot_.Get(), HTTP_QUERY_LOCATION);
            const std::optional<std::string> next = location ? ResolveLocation(url, *location) : std::nullopt;
            if (!next || !IsWebAddress(*next)) return Outcome(TickerDownload::kBadRedirect);
            url = *next;
        }
        if (result_.httpStatus != 200) return Ended(TickerDownload::kHttpStatus);
        return ReadBody();
    }

private:
    // Opens a connection to the address and sends the request; the previous request and its
    // connection are closed first.
    bool Send(const WebAddress& address) {
        slot_.Close();
        connection_.reset();
        connection_.emplace(InternetConnectA(session_.get(), address.host.c_str(), address.port, nullptr, nullptr,
                                             INTERNET_SERVICE_HTTP, 0, 0));
        if (connection_->get() == nullptr) return false;
        const char* accept[] = {"text/plain", "*/*", nullptr};
        const HINTERNET request = HttpOpenRequestA(connection_->get(), "GET", address.path.c_str(), nullptr, nullptr, accept,
                                                   RequestFlags(address.secure), 0);
        if (request == nullptr) return false;
        LimitWaits(request, deadline_);
        if (!slot_.Put(request, address.host, address.port)) return false;
        // One request per connection: the server closes it after the reply.
        static constexpr char kClose[] = "Connection: close\r\n";
        return HttpSendRequestA(slot_.Get(), kClose, static_cast<DWORD>(sizeof(kClose) - 1), nullptr, 0) != FALSE;
    }

    TickerDownloadResult ReadBody() {
        // A declared length beyond the limit is refused before a byte of the body is read.
        const std::optional<std::string> declared = QueryText(slot_.Get(), HTTP_QUERY_CONTENT_LENGTH);
        const std::optional<uint64_t> length = declared ? ParseContentLength(*declared) : std::nullopt;
        if (length && *length > kMaxTickerFileBytes) return Outcome(TickerDownload::kTooLarge);
        TickerBody body;
        char buffer[8192];
        for (;;) {
            const DWORD wanted = static_cast<DWORD>(std::min(sizeof(buffer), body.Room()));
            DWORD got = 0;
            if (!InternetReadFile(slot_.Get(), buffer, wanted, &got)) return Ended(TickerDownload::kFailed);
            if (got == 0) {  // the end of the reply
                slot_.ReplyRead();
                break;
            }
            body.Append(buffer, got);
            if (body.TooLarge()) return Outcome(TickerDownload::kTooLarge);
            if (stop_.load() || Clock::now() >= deadline_) return Ended(TickerDownload::kFailed);
        }
        result_.outcome = TickerDownload::kOk;
        result_.bytes = body.Take();
        return std::move(result_);
    }

    // A call failed or the loop was cut short: if the stop flag or the clock did it, say so.
    TickerDownloadResult Ended(TickerDownload otherwise) {
        if (stop_.load()) return Outcome(TickerDownload::kStopped);
        if (Clock::now() >= deadline_) return Outcome(TickerDownload::kTimedOut);
        return Outcome(otherwise);
    }

    TickerDownloadResult Outcome(TickerDownload outcome) {
        result_.outcome = outcome;
        result_.bytes.clear();
        return std::move(result_);
    }

    const std::atomic<bool>& stop_;
    const Clock::time_point deadline_;
    TickerDownloadResult result_;
    InternetHandle session_;
    std::optional<InternetHandle> connection_;  // closed before the session
    RequestSlot& slot_;
};

// What the caller and the thread that runs the download share. The caller may give up and
// return while WinINet still waits inside a call (closing the request ends such a wait on
// Windows, not everywhere), so the thread owns its half of this and ends on its own.
struct SharedDownload {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    TickerDownloadResult result;
    std::atomic<bool> abandoned{false};
    RequestSlot slot;
};

TickerDownloadResult Outcome(TickerDownload outcome) {
    TickerDownloadResult result;
    result.outcome = outcome;
    return result;
}

}  // namespace

TickerDownloadResult DownloadTickerFile(const std::string& url, const std::atomic<bool>& stop,
                                        std::chrono::milliseconds timeLimit) {
    if (!IsWebAddress(url)) return Outcome(TickerDownload::kNotWebAddress);
    const auto shared = std::make_shared<SharedDownload>();
    const Clock::time_point deadline = Clock::now() + timeLimit;
    try {
        std::thread([shared, url, deadline] {
            // The answer goes to the caller before the handles close: closing a request whose
            // reply was not read to its end may read and throw away what the server has already
            // sent (wine's WinINet does, for as long as more keeps arriving at once), and that is
            // no reason to keep the caller waiting.
            Download download(shared->abandoned, deadline, shared->slot);
            TickerDownloadResult result = download.Run(url);
            const std::lock_guard lock(shared->mutex);
            shared->result = std::move(result);
            shared->done = true;
            shared->finished.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return Outcome(TickerDownload::kFailed);
    }

    // The stop flag has no signal of its own; looking at it often enough is what makes closing
    // the program end the download at once, even while the server is silent.
    std::unique_lock lock(shared->mutex);
    TickerDownload gaveUp = TickerDownload::kOk;
    while (!shared->done && gaveUp == TickerDownload::kOk) {
        if (stop.load()) gaveUp = TickerDownload::kStopped;
        else if (Clock::now() >= deadline) gaveUp = TickerDownload::kTimedOut;
        else shared->finished.wait_for(lock, std::chrono::milliseconds(50));
    }
    if (shared->done) return std::move(shared->result);
    lock.unlock();
    shared->abandoned.store(true);
    shared->slot.Cancel();
    return Outcome(gaveUp);
}
