#include "tavro/terminal_view.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/zoom_rule.h"
#include "shell/status_texts.h"
#include "test_paths.h"

namespace {

// One call of the control loop into its view, at a time in milliseconds.
struct ViewCall {
    uint32_t at;
    enum Kind { Text, Tip, Totals, AutoPlay, Line } kind;
    int pane = 0;
    std::string text;
};

// A run as the control loop tells it: the game not found, then found and played for two rounds
// with the AutoPlay clock ticking, a display scale the page zoom cannot undo (its message in two
// pieces that take turns), and the end.
const std::vector<ViewCall> kRun = {
    {0, ViewCall::Line, 0, "tavro: settings /home/p/.config/flerin-tavro/Zorvik.ini, display scale 100 %"},
    {500, ViewCall::Text, 0, "Game Not Found"},
    {1000, ViewCall::Text, 0, "Game Not Found"},
    {1500, ViewCall::Text, 0, "Searching for game area"},
    {2000, ViewCall::Text, 0, "Monitoring game..."},
    {2000, ViewCall::Line, 0, "Game located after 2.0 s"},
    {2100, ViewCall::AutoPlay, 0, "1"},
    {2600, ViewCall::Text, 0, "Playing..."},
    {61000, ViewCall::Text, 1, "00:00:59"},
    {62000, ViewCall::Text, 1, "00:01:00"},
    {62500, ViewCall::Text, 2, "Rounds: 1"},
    {62500, ViewCall::Text, 3, "HiScore: 410"},
    {62500, ViewCall::Totals, 0, TotalsText(1, 30, 410)},
    {63000, ViewCall::Text, 1, "00:01:01"},
    {63500, ViewCall::Text, 0, "Game covered: waiting"},
    {63500, ViewCall::Tip, 0, "A window covers the game where the next click goes: move it away."},
    {64000, ViewCall::Text, 1, "00:01:02"},
    {64500, ViewCall::Text, 0, "Playing..."},
    {64500, ViewCall::Tip, 0, ""},
    {65000, ViewCall::Text, 1, "00:01:03"},
    {90000, ViewCall::Totals, 0, TotalsText(2, 55, 410)},
    {90000, ViewCall::Text, 2, "Rounds: 2"},
    {90500, ViewCall::AutoPlay, 0, "0"},
    {91000, ViewCall::Text, 0, "Scale 175%: no match"},
    {91000, ViewCall::Tip, 0, UnsupportedScaleMessage(175)},
    {93000, ViewCall::Text, 0, "Use 100-150,200,300,400%"},
    {95000, ViewCall::Text, 0, "Scale 175%: no match"},
    {97000, ViewCall::Text, 0, "Use 100-150,200,300,400%"},
    {99000, ViewCall::Text, 0, "Game Not Found"},
    {99000, ViewCall::Tip, 0, ""},
};

std::string Replay(TerminalKind kind) {
    std::ostringstream out;
    uint32_t now = 0;
    TerminalView view(out, [&] { return now; }, kind);
    for (const ViewCall& call : kRun) {
        now = call.at;
        switch (call.kind) {
            case ViewCall::Text: view.SetStatusText(call.pane, call.text); break;
            case ViewCall::Tip: view.SetStatusTip(call.pane, call.text); break;
            case ViewCall::Totals: view.ShowTotals(call.text); break;
            case ViewCall::AutoPlay: view.ShowAutoPlayState(call.text == "1"); break;
            case ViewCall::Line: view.Line(call.text); break;
        }
    }
    view.Finish();
    out << "tavro: stopped (Ctrl+C).\n";
    return out.str();
}

// What a terminal shows of the output: carriage returns go back to the line's start, ESC [ K
// erases to its end, newlines start the next line. Counts the times a line was rewritten.
struct Screen {
    std::vector<std::string> lines{""};
    size_t column = 0;
    int rewrites = 0;
};

Screen Render(const std::string& out) {
    Screen screen;
    for (size_t i = 0; i < out.size(); ++i) {
        std::string& line = screen.lines.back();
        if (out.compare(i, 3, "\033[K") == 0) {
            line.resize(screen.column);
            i += 2;
        } else if (out[i] == '\r') {
            if (!line.empty()) ++screen.rewrites;
            screen.column = 0;
        } else if (out[i] == '\n') {
            screen.lines.emplace_back();
            screen.column = 0;
        } else {
            if (screen.column < line.size())
                line[screen.column] = out[i];
            else
                line += out[i];
            ++screen.column;
        }
    }
    return screen;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::string Expected(const std::string& name) {
    std::ifstream in(test_paths::SourceDir() + "/tests/tavro/expected/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Into a pipe or a file: every change of state once, the counters at each round end, no clock.
TEST(TerminalView, PipedRunIsALinePerChangeWithoutTheClock) {
    const std::string out = Replay(TerminalKind::Log);
    EXPECT_EQ(out.find('\r'), std::string::npos);
    EXPECT_EQ(out.find('\033'), std::string::npos);
    EXPECT_EQ(out, Expected("view-piped.txt"));
}

// On a terminal: the same lasting lines, the clock and the counters in one line rewritten in
// place below them, gone before the last words.
TEST(TerminalView, TerminalRunKeepsOneStatusLineInPlace) {
    const Screen screen = Render(Replay(TerminalKind::Live));
    EXPECT_EQ(Joined(screen.lines), Expected("view-terminal.txt"));
    // Every tick of the clock and every round rewrote the status line instead of adding one.
    EXPECT_GE(screen.rewrites, 8);
}

TEST(TerminalView, StatusLineHoldsTheClockAndTheCounters) {
    std::ostringstream out;
    TerminalView view(out, [] { return 0u; }, TerminalKind::Live);
    EXPECT_EQ(view.StatusLine(), "");
    view.SetStatusText(1, "00:00:05");
    EXPECT_EQ(view.StatusLine(), "00:00:05");
    view.ShowTotals(TotalsText(3, 120, 310));
    EXPECT_EQ(view.StatusLine(), "00:00:05  Rounds 3, Tokens 120, HiScore 310");
    view.Finish();
    const Screen screen = Render(out.str());
    EXPECT_EQ(Joined(screen.lines), "\n") << "nothing is left on the screen after Finish";
}

}  // namespace
