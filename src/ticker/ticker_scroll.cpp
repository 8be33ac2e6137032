#include "ticker/ticker_scroll.h"

#include "ticker/ticker_text.h"

std::string TickerScroll::Next(const std::string& text, size_t fit) {
    if (fit >= text.size()) return text;
    // The text may have become shorter since the last paint.
    if (position_ >= text.size()) position_ = 0;
    std::string line = text.substr(position_);
    if (line.size() < fit) {
        line += kTickerSeparator;
        line += text;
    }
    if (++position_ == text.size()) position_ = 0;
    return line;
}
