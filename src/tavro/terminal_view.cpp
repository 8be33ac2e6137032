#include "tavro/terminal_view.h"

#include <cstdio>

TerminalView::TerminalView(std::ostream& out, Clock clock) : out_(out), clock_(std::move(clock)), start_(clock_()) {}

void TerminalView::Line(const std::string& text) {
    char stamp[24];
    std::snprintf(stamp, sizeof stamp, "%8.1f  ", static_cast<double>(clock_() - start_) / 1000.0);
    out_ << stamp << text << std::endl;
}

void TerminalView::SetStatusText(int pane, const std::string& text) {
    auto [it, added] = panes_.try_emplace(pane, text);
    if (!added) {
        if (it->second == text) return;
        it->second = text;
    }
    // The panes speak for themselves ("Rounds: 2", "HiScore: 310"); the clock pane gets a name.
    Line(pane == 1 ? "AutoPlay time " + text : text);
}

void TerminalView::SetStatusTip(int pane, const std::string& tip) {
    std::string& shown = tips_[pane];
    if (shown == tip) return;
    shown = tip;
    if (!tip.empty()) Line("  " + tip);
}

void TerminalView::ShowAutoPlayState(bool on) {
    if (autoPlay_ == static_cast<int>(on)) return;
    autoPlay_ = on;
    Line(on ? "AutoPlay on" : "AutoPlay off");
}
