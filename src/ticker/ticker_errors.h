#pragma once
// The ticker's last error texts. Nothing shows them; they tell why a ticker thread ended early.

namespace ticker_errors {
inline constexpr const char* kDownloadFailed = "Failed to download ticker file";
inline constexpr const char* kOpenFailed = "Failed to open ticker file";
inline constexpr const char* kTooLarge = "Ticker file is too large";
inline constexpr const char* kEmpty = "Ticker file is empty";
inline constexpr const char* kWrongControl = "Wrong resource ID or window handle";
inline constexpr const char* kNoControlSize = "Failed to get size of the status bar";
inline constexpr const char* kCreateFailed = "Failed to create ticker window";
}  // namespace ticker_errors
