#pragma once
// Command line of the demo game's Windows program:
//
//   VantaDemo.exe [--log FILE] [--seed N] [--x N] [--y N] [--width N] [--height N]
//                 [--game-x N] [--game-y N] [--artwork 1|2] [--scale PERCENT]
//
// --log names the file the game writes its log to (created anew; no log when absent); --x, --y,
// --width and --height place the window on the screen; --game-x and --game-y place the game area
// inside the window (below the browser frame by default); --artwork 2 shows the second set of
// emblems and buttons, whose pictures the assistant does not have built in; --scale draws the
// window as a browser does at that display scale (25 to 500 %; by default the system's scale).
// A bad command line ends the program with exit code 2 and the reason on the parent's console,
// if it has one.

#include <optional>
#include <string>
#include <vector>

#include "demo/demo_game.h"

namespace vanta {

struct ProgramOptions {
    GameOptions game;
    Rect window{60, 40, 60 + 1200, 40 + 900};  // outer rectangle, right and bottom exclusive
    std::string logPath;
    int32_t scalePercent = 0;  // 0: the system's display scale
};

// The options, or nothing with a reason in error for an unknown option, a missing value, a value
// that is not a number, a scale outside 25 to 500 %, a window smaller than 100 x 100 or larger than 16384 x 16384, or a
// position beyond 100000 pixels.
std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace vanta
