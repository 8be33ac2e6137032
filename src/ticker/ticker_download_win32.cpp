#include "ticker/ticker_download.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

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

// The request in progress, shared with the watchdog. Closing a WinINet handle from another
// thread is the documented way to end a call that is waiting on it, so the watchdog closes the
// request when the download must end. Whichever of the two closes it first takes it out of the
// slot, so it is closed exactly once.
class RequestSlot {
public:
    // Takes ownership of a new request; a slot already cancelled closes it at once.
    bool Put(HINTERNET request) {
        const std::lock_guard lock(mutex_);
        if (cancelled_) {
            InternetCloseHandle(request);
            return false;
        }
        request_ = request;
        return true;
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
        if (request_ != nullptr) InternetCloseHandle(request_);
        request_ = nullptr;
    }

    mutable std::mutex mutex_;
    HINTERNET request_ = nullptr;
    bool cancelled_ = false;
};

// Ends the download from outside when the stop flag goes up or the time limit is reached: the
// download's own thread may be waiting inside WinINet for a server that stays silent.
class Watchdog {
public:
    Watchdog(const std::atomic<bool>& stop, Clock::time_point deadline, RequestSlot& slot)
        : stop_(stop), deadline_(deadline), slot_(slot), thread_([this] { Run(); }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (!done_) {
            if (stop_.load() || Clock::now() >= deadline_) {
                slot_.Cancel();
                return;
            }
            // The stop flag has no signal of its own; looking at it often enough is what makes
            // closing the program end the download at once.
            wake_.wait_for(lock, std::chrono::milliseconds(50));
        }
    }

    const std::atomic<bool>& stop_;
    const Clock::time_point deadline_;
    RequestSlot& slot_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;  // last: starts when everything it uses is ready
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

// One download: the session, the watchdog and the redirects followed so far.
class Download {
public:
    Download(const std::atomic<bool>& stop, std::chrono::milliseconds timeLimit)
        : stop_(stop),
          deadline_(Clock::now() + timeLimit),
          session_(InternetOpenA("Zorvik", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)),
          watchdog_(stop, deadline_, slot_) {}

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
        if (request == nullptr || !slot_.Put(request)) return false;
        return HttpSendRequestA(slot_.Get(), nullptr, 0, nullptr, 0) != FALSE;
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
            if (got == 0) break;  // the end of the reply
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
    // Closed in reverse order: the watchdog ends, then the request, its connection, the session.
    InternetHandle session_;
    std::optional<InternetHandle> connection_;
    RequestSlot slot_;
    Watchdog watchdog_;
};

}  // namespace

TickerDownloadResult DownloadTickerFile(const std::string& url, const std::atomic<bool>& stop,
                                        std::chrono::milliseconds timeLimit) {
    Download download(stop, timeLimit);
    return download.Run(url);
}
