#pragma once
// Fetching the ticker file into memory. Nothing is written to disk on the way: no file of ours
// and no copy in the system's internet cache, so a download that is stopped, refused or cut off
// leaves nothing behind. The rules that decide what is accepted are portable; the download
// itself (DownloadTickerFile) exists in the Windows builds.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TickerDownload {
    kOk,
    kFailed,            // no connection, or the transfer broke off
    kNotWebAddress,     // the address is not http:// or https://
    kHttpStatus,        // the server answered with a status other than 200
    kTooManyRedirects,  // more than kMaxTickerRedirects redirects
    kBadRedirect,       // a redirect to an address that is not http:// or https://
    kTooLarge,          // more than kMaxTickerFileBytes
    kTimedOut,          // not done within kTickerDownloadTimeLimit
    kStopped,           // the stop flag was raised
};

struct TickerDownloadResult {
    TickerDownload outcome = TickerDownload::kFailed;
    int httpStatus = 0;  // the last status the server answered with; 0 before any answer
    std::string bytes;   // the file, when the outcome is kOk
};

// A news server may move its file, but a chain longer than this is a loop or a trap.
inline constexpr int kMaxTickerRedirects = 5;

// The whole download, redirects included, ends after this however slowly the server answers.
inline constexpr std::chrono::milliseconds kTickerDownloadTimeLimit{20000};

// Whether the address is one the ticker may fetch: http:// or https:// (any letter case).
bool IsWebAddress(std::string_view url);

// Whether an HTTP status asks the client to fetch another address.
bool IsRedirectStatus(int status);

// A Content-Length value: its decimal number, capped at UINT64_MAX; nothing when it is not a
// plain number (blanks around it allowed).
std::optional<uint64_t> ParseContentLength(std::string_view text);

// The reply's body as it arrives. It never holds more than kMaxTickerFileBytes + 1 bytes: one
// byte beyond the limit is enough to know the file is too large.
class TickerBody {
public:
    // How many more bytes a read may ask for; 0 once the body is too large.
    size_t Room() const;
    void Append(const char* data, size_t size);
    bool TooLarge() const;
    const std::string& Bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Downloads `url` afresh (never from the cache, never into it) and hands back its bytes. Raising
// `stop` ends the download within a fraction of a second, even while the server is silent; so
// does reaching `timeLimit`. Windows builds only.
TickerDownloadResult DownloadTickerFile(const std::string& url, const std::atomic<bool>& stop,
                                        std::chrono::milliseconds timeLimit = kTickerDownloadTimeLimit);
