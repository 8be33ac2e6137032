#pragma once
// The news ticker (Windows builds): a strip of news at a control's place in the main window. Its
// own thread downloads the ticker file, creates the strip as a child window of the parent, scrolls
// the line and removes the strip when no entry is active any more; every failure ends the thread
// quietly and leaves its reason in the last error text.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TickerRun;

class StatusBarTicker {
public:
    StatusBarTicker();
    // Asks a running ticker to remove its strip and end; does not wait for it.
    virtual ~StatusBarTicker();

    StatusBarTicker(const StatusBarTicker&) = delete;
    StatusBarTicker& operator=(const StatusBarTicker&) = delete;

    // The strip takes the place of control `statusControlId` of `parent`. Clears the last error.
    void Configure(HWND parent, int statusControlId, std::string url, std::vector<std::string> tags,
                   COLORREF textColor, COLORREF backgroundColor);

    // Starts the ticker's thread, which runs on its own; nobody waits for it. False when not
    // configured, already started, or the thread could not be created.
    bool Start();

    // Asks the thread to remove its strip and end as soon as it can.
    void Stop();

    // Why the thread ended early; empty until then.
    std::string LastErrorText() const;

    // Whether the started thread has ended, and with which result (0 after its message loop,
    // 1 after a failure).
    bool HasEnded() const;
    std::optional<int> Result() const;

private:
    std::shared_ptr<TickerRun> run_;  // shared with the thread, which may outlive this object
    bool started_ = false;
};
