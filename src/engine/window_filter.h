#pragma once
// Which top-level windows may show the game, and which of them are browsers.

#include <string>
#include <string_view>

#include "picture/geometry.h"

struct WindowFacts {
    std::string title;
    std::string className;
    Rect rect;  // outer rectangle
    bool visible = true;
    bool minimized = false;
};

// A visible, not minimised window with a title, of no skipped class, larger than 450 x 400.
bool IsCandidateWindow(const WindowFacts& window);

// The class name contains one of the skipped class substrings (case-sensitive).
bool IsSkippedClass(std::string_view className);

// The class of a browser whose page zoom Ctrl+0 resets. The Edge frame class counts only when one
// of its children is titled with "Microsoft Edge", which the caller checks.
enum class BrowserClass { None, Browser, EdgeFrame };
BrowserClass ClassifyBrowser(std::string_view className);

bool ContainsText(std::string_view text, std::string_view part, bool caseSensitive);
