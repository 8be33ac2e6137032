#pragma once
// Fetching the ticker file (Windows builds). The file is saved into a fresh file of the user's
// temporary folder, never into the current directory, so no file of the user's is overwritten
// or deleted; it is read back and the temporary file is deleted on every path.

#include <atomic>
#include <string>

enum class TickerDownload {
    kOk,
    kFailed,      // the download did not complete (or was stopped)
    kOpenFailed,  // the downloaded file could not be opened or read
    kTooLarge,    // more than kMaxTickerFileBytes
};

// Downloads `url` afresh (its entry in the internet cache is removed first) and hands back the
// file's bytes. `stop` aborts a download in progress where the system allows it.
TickerDownload DownloadTickerFile(const std::string& url, const std::atomic<bool>& stop, std::string& contents);
