#pragma once
// What the ticker thread keeps while its window lives: the entries, the current line, the
// seconds counter and the scroll position. Portable, so the timing rules are tested without a
// window.

#include <ctime>
#include <string>
#include <vector>

#include "ticker/ticker_entry.h"
#include "ticker/ticker_scroll.h"

class TickerSession {
public:
    TickerSession(std::vector<TickerEntry> entries, std::vector<std::string> tags);

    // When the window has been created: the line at level 0. An empty line leaves the window
    // hidden for good.
    const std::string& Begin(std::time_t now);

    // Every second (timer 2): the line rebuilt at level = seconds counter, then the counter moves
    // on. False when the line became empty: the window goes.
    bool OnSecond(std::time_t now);

    // One paint (timer 1): the string to draw when `fit` characters of the line fit the strip.
    std::string PaintString(size_t fit) { return scroll_.Next(text_, fit); }

    const std::string& Text() const { return text_; }
    int Seconds() const { return seconds_; }

private:
    std::vector<TickerEntry> entries_;
    std::vector<std::string> tags_;
    std::string text_;
    int seconds_ = 0;
    TickerScroll scroll_;
};
