#include "ticker/ticker_session.h"

#include "ticker/ticker_text.h"

TickerSession::TickerSession(std::vector<TickerEntry> entries, std::vector<std::string> tags)
    : entries_(std::move(entries)), tags_(std::move(tags)) {}

const std::string& TickerSession::Begin(std::time_t now) {
    text_.clear();
    seconds_ = 0;
    scroll_ = TickerScroll{};
    ComposeText(entries_, tags_, 0, text_, now);
    return text_;
}

bool TickerSession::OnSecond(std::time_t now) {
    text_.clear();
    ComposeText(entries_, tags_, seconds_, text_, now);
    ++seconds_;
    return !text_.empty();
}
