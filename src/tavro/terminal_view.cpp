#include "tavro/terminal_view.h"

#include <cstdio>
#include <utility>

#include "shell/status_texts.h"

namespace {

// Back to the start of the line and erase it: the status line is only ever this one line.
constexpr const char* kEraseLine = "\r\033[K";

}  // namespace

TerminalView::TerminalView(std::ostream& out, Clock clock, TerminalKind kind)
    : out_(out), clock_(std::move(clock)), kind_(kind), start_(clock_()) {}

void TerminalView::Line(const std::string& text) {
    ClearStatus();
    char stamp[24];
    std::snprintf(stamp, sizeof stamp, "%8.1f  ", static_cast<double>(clock_() - start_) / 1000.0);
    out_ << stamp << text << '\n';
    DrawStatus();
    out_.flush();
}

void TerminalView::Finish() {
    ClearStatus();
    out_.flush();
}

void TerminalView::SetStatusText(int pane, const std::string& text) {
    if (pane == 1) {
        if (text == autoPlayClock_) return;
        autoPlayClock_ = text;
        if (kind_ == TerminalKind::Live) {
            DrawStatus();
            out_.flush();
        }
        return;
    }
    // The rounds and the high score come again, with the tokens, in the totals of the same round end.
    if (pane != 0 || text == status_) return;
    status_ = text;
    // A message too long for the pane comes in pieces that take turns under one sentence: each
    // piece is news once.
    if (!tip_.empty() && !saidUnderTip_.insert(text).second) return;
    Line(text);
}

void TerminalView::SetStatusTip(int pane, const std::string& tip) {
    if (pane != 0 || tip == tip_) return;
    tip_ = tip;
    saidUnderTip_ = {status_};
    if (!tip.empty()) Line("  " + tip);
}

void TerminalView::ShowTotals(const std::string& totals) {
    std::string counters = totals;
    if (counters.compare(0, kTotalsLead.size(), kTotalsLead) == 0) counters.erase(0, kTotalsLead.size());
    if (counters == totals_) return;
    totals_ = counters;
    if (kind_ == TerminalKind::Log) {
        Line(totals_);
        return;
    }
    DrawStatus();
    out_.flush();
}

void TerminalView::ShowAutoPlayState(bool on) {
    if (autoPlay_ == static_cast<int>(on)) return;
    autoPlay_ = on;
    Line(on ? "AutoPlay on" : "AutoPlay off");
}

// The terminal has said it already: the loop puts the notice in pane 0 and its sentence in the
// tooltip, each a line here. What is left is the desktop's notification.
void TerminalView::TellPlayer(const PlayerNotice& notice) {
    if (notifier_) notifier_(notice.sentence);
}

std::string TerminalView::StatusLine() const {
    if (autoPlayClock_.empty()) return totals_;
    return totals_.empty() ? autoPlayClock_ : autoPlayClock_ + "  " + totals_;
}

void TerminalView::ClearStatus() {
    if (drawn_.empty()) return;
    out_ << kEraseLine;
    drawn_.clear();
}

void TerminalView::DrawStatus() {
    if (kind_ != TerminalKind::Live) return;
    const std::string line = StatusLine();
    if (line == drawn_) return;
    out_ << kEraseLine << line;
    drawn_ = line;
}
