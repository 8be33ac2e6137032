#pragma once
// The "Send Bug Report" window of the support library.

#include <windows.h>

#include <string>

struct BugReportRequest {
    HWND owner = nullptr;       // the program's main window, or none
    std::string source;         // where the report was started from ("hlpmenu")
    HWND gameWindow = nullptr;  // the game's browser window as the program knows it, or none
    std::string programVersion;
};

// Shows the report window (class "libBRDlg", title "Send Bug Report") and returns when it closes,
// dispatching every message of the thread meanwhile. When this thread has the window open already,
// brings it to the front and returns at once.
void RunBugReport(const BugReportRequest& request);
