#pragma once
// The control loop's view in a terminal: each change of a status pane (the status, the AutoPlay
// clock, the rounds, the high score) and of AutoPlay itself becomes one line, stamped with the
// seconds since the program started. Repeats of the same text print nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "shell/control_loop_ports.h"

class TerminalView : public LoopView {
public:
    using Clock = std::function<uint32_t()>;  // milliseconds

    TerminalView(std::ostream& out, Clock clock);

    void SetStatusText(int pane, const std::string& text) override;
    // A terminal has no tooltips: a new, non-empty tip becomes a line of its own.
    void SetStatusTip(int pane, const std::string& tip) override;
    void ShowTotals(const std::string& totals) override { Line(totals); }
    void SetStateText(const std::string&) override {}   // no hint display in a terminal
    void ShowHint(const HintList&) override {}
    void ShowAutoPlayState(bool on) override;
    void ShowRecordTrouble(const std::string& text) override { Line("tavro: " + text); }

    // Writes one stamped line.
    void Line(const std::string& text);

private:
    std::ostream& out_;
    Clock clock_;
    uint32_t start_;
    std::map<int, std::string> panes_;
    std::map<int, std::string> tips_;
    int autoPlay_ = -1;  // unknown until first shown
};
