#pragma once
// The bug report as a text file: what it says and what the file is called. The report window
// gathers the facts; composing them is kept here, apart from the window, so it is tested
// everywhere.

#include <cstdint>
#include <string>

struct ReportTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// The game's browser window as the report describes it.
struct GameWindowFacts {
    bool known = false;  // the program passed a window handle
    bool open = false;   // the handle still named a window when the report began
    std::string title;
    std::string className;
    int32_t width = 0;   // outer size
    int32_t height = 0;
};

struct BugReportFacts {
    std::string programVersion;
    std::string source;  // where the report was started from, e.g. "hlpmenu"
    ReportTime time;
    GameWindowFacts game;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t screenDpi = 0;
    std::string description;  // the user's words
};

// One line about the game window: its quoted title, class and size, or that none is known or open.
std::string DescribeGameWindow(const GameWindowFacts& game);

// The whole report, with CRLF line ends throughout (the description's line ends are made CRLF
// whatever they were), ending with one line end.
std::string ComposeBugReport(const BugReportFacts& facts);

// True when the description has something besides spaces, tabs and line ends.
bool HasDescription(const std::string& description);

// The file name for a report started at this time: "Flerin Tavro bug report 2024-05-01 13-45-07.txt".
// Attempt 1 is the plain name; attempts 2, 3, ... add " (2)", " (3)", ... before the extension, for
// when a file of the plain name exists already. Only characters valid in Windows file names.
std::string BugReportFileName(const ReportTime& time, int attempt);
