#pragma once
// TavroProgram: the Linux program. The same engine and control loop as the Windows program, on
// the X11 desktop port and a poll-loop timer port, with a terminal for a face. Run() drives the
// loop until Ctrl+C (SIGINT or SIGTERM), until the rounds asked for are counted, or until
// AutoPlay stops at a round end it may not replay; then it prints a summary.
//
// Declared without X headers; defined in tavro_program_x11.cpp (native builds with the X libraries).

#include <memory>
#include <ostream>

#include "tavro/tavro_options.h"
#include "tavro/terminal_view.h"

class TavroProgram {
public:
    // Throws std::runtime_error when the display cannot be opened. kind: whether out is a
    // terminal, which gets a status line rewritten in place.
    TavroProgram(const TavroOptions& options, std::ostream& out, TerminalKind kind);
    ~TavroProgram();
    TavroProgram(const TavroProgram&) = delete;
    TavroProgram& operator=(const TavroProgram&) = delete;

    // The exit code (tavro_exit): a normal end, the game never found before the stop, or the
    // settings not saved (the reason is printed on the error stream; the old settings file is
    // left as it was).
    int Run();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
