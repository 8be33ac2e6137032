#pragma once
// The control loop's view in a terminal, quiet enough to leave running for hours.
//
// Lasting lines, each stamped with the seconds since the program started, tell a change of state:
// a new status (pane 0) and its sentence, AutoPlay going on or off, trouble with the record of
// play, and the program's own lines. Repeats print nothing, and texts that take turns in the pane
// under one sentence (a long message shown in pieces) are said once.
//
// What keeps changing (the AutoPlay clock and the counters) goes where it does not pile up: on a
// terminal, into one status line at the bottom that is rewritten in place; into a pipe or a
// file, the counters as a line after each counted round and the clock not at all.

#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "shell/control_loop_ports.h"

enum class TerminalKind {
    Live,  // a terminal: the status line is rewritten in place
    Log,   // a pipe or a file: lines only
};

class TerminalView : public LoopView {
public:
    using Clock = std::function<uint32_t()>;  // milliseconds

    TerminalView(std::ostream& out, Clock clock, TerminalKind kind);

    void SetStatusText(int pane, const std::string& text) override;
    // A terminal has no tooltips: a new, non-empty tip becomes a line of its own.
    void SetStatusTip(int pane, const std::string& tip) override;
    void ShowTotals(const std::string& totals) override;
    void SetStateText(const std::string&) override {}  // no hint display in a terminal
    void ShowHint(const HintList&) override {}
    void ShowAutoPlayState(bool on) override;
    void ShowRecordTrouble(const std::string& text) override { Line("tavro: " + text); }
    // The notifier's notification when one is set (the lines come from pane 0 and its tooltip).
    void TellPlayer(const PlayerNotice& notice) override;
    void RefuseButton(LoopButton, const std::string& why) override { Line("tavro: " + why); }
    void SetNotifier(std::function<void(const std::string& sentence)> notifier) { notifier_ = std::move(notifier); }

    // Writes one stamped, lasting line (above the status line on a terminal).
    void Line(const std::string& text);
    // Takes the status line away, so that what is written next starts a clean line.
    void Finish();

    // What the status line shows now: the AutoPlay clock and the counters; empty before either.
    std::string StatusLine() const;

private:
    void ClearStatus();
    void DrawStatus();

    std::ostream& out_;
    Clock clock_;
    TerminalKind kind_;
    uint32_t start_;
    std::string status_;                  // pane 0
    std::string tip_;                     // pane 0's sentence
    std::set<std::string> saidUnderTip_;  // the pane-0 texts said since the sentence came
    std::string autoPlayClock_;           // pane 1
    std::string totals_;                  // the counters, without the program's name
    std::string drawn_;                   // the status line on the terminal now
    int autoPlay_ = -1;                   // unknown until first shown
    std::function<void(const std::string&)> notifier_;
};
