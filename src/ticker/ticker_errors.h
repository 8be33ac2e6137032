#pragma once
// The ticker's last error texts. Nothing shows them; they tell why a ticker thread ended early.

#include <string>

#include "ticker/ticker_download.h"

namespace ticker_errors {
inline constexpr const char* kDownloadFailed = "Failed to download ticker file";
inline constexpr const char* kNotWebAddress = "Ticker address is not an http or https address";
inline constexpr const char* kHttpStatus = "Ticker server answered with status ";  // followed by the number
inline constexpr const char* kTooManyRedirects = "Ticker file redirected too often";
inline constexpr const char* kBadRedirect = "Ticker file redirected to an address that is not http or https";
inline constexpr const char* kTooLarge = "Ticker file is too large";
inline constexpr const char* kTimedOut = "Ticker download took too long";
inline constexpr const char* kStopped = "Ticker download stopped";
inline constexpr const char* kEmpty = "Ticker file is empty";
inline constexpr const char* kWrongControl = "Wrong resource ID or window handle";
inline constexpr const char* kNoControlSize = "Failed to get size of the status bar";
inline constexpr const char* kCreateFailed = "Failed to create ticker window";

// The last error text of a download that did not succeed; empty for one that did.
inline std::string DownloadError(const TickerDownloadResult& result) {
    switch (result.outcome) {
        case TickerDownload::kOk: return {};
        case TickerDownload::kFailed: return kDownloadFailed;
        case TickerDownload::kNotWebAddress: return kNotWebAddress;
        case TickerDownload::kHttpStatus: return kHttpStatus + std::to_string(result.httpStatus);
        case TickerDownload::kTooManyRedirects: return kTooManyRedirects;
        case TickerDownload::kBadRedirect: return kBadRedirect;
        case TickerDownload::kTooLarge: return kTooLarge;
        case TickerDownload::kTimedOut: return kTimedOut;
        case TickerDownload::kStopped: return kStopped;
    }
    return kDownloadFailed;
}
}  // namespace ticker_errors
