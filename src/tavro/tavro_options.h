#pragma once
// The command line of tavro, the Linux program, and where it keeps its settings.
//
//   tavro [--autoplay] [--always-play-again] [--play-time H] [--rounds N] [--scale S] [--display D]
//   tavro --own-window [URL] [--browser PROGRAM] [--autoplay] [--always-play-again] [--play-time H] [--rounds N]
//   tavro --stats [--days N]
//   tavro --teach [--display D]
//   tavro --help | --version
//
// --autoplay switches AutoPlay on as soon as the game is located; --always-play-again lets it
// start the next round by itself; --play-time limits unattended play to H hours (1, 2, 4, 8, 16
// or 24; "never" for no limit); --rounds ends the program after N counted rounds; --scale gives
// the display scale (otherwise Xft.dpi / 96); --display names the X display ($DISPLAY otherwise).
// --own-window plays in a browser window of the program's own instead of on the player's screen:
// tavro starts a Chromium-family browser (--browser, or Browser= in section [OWN-WINDOW] of the
// settings file, names which) with a profile of its own showing the game at URL (or Address= in
// that section), and plays the page through the browser's debugging pipe (Firefox, where no
// Chromium-family browser is found or the one named is Firefox: over WebDriver BiDi); the
// desktop's pointer is never moved and no key is sent. With --hidden the browser shows no window at all (nothing of
// it can take the keyboard focus either); log in once without it.
// The options change the settings for this run only; the settings file is not rewritten with them.
// --stats prints the record of play (the rounds per hour of the last 24 hours, or per day of the
// last N days with --days) and ends without opening the display. --teach walks the player through
// the game's pictures in the terminal (terminal_teaching.h) and saves the kept ones in their folder.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TavroOptions {
    bool autoPlay = false;
    bool alwaysPlayAgain = false;
    std::optional<int32_t> playTime;  // an index of the play time table
    int32_t rounds = 0;               // 0: no limit
    std::optional<double> scale;
    std::string display;
    bool help = false;
    bool version = false;
    bool stats = false;
    bool teach = false;
    int32_t days = 0;  // 0: per hour of the last 24 hours
    bool ownWindow = false;
    std::string address;  // with ownWindow: the game's page (empty: the settings')
    std::string browser;  // with ownWindow: the browser to start (empty: the settings', or looked for)
    bool hidden = false;  // with ownWindow: the browser runs without a window
};

// The options, or nothing with the reason in error.
std::optional<TavroOptions> ParseTavroOptions(const std::vector<std::string>& args, std::string& error);
// Every option the command line takes, in the order --help lists them: its name, the value's
// placeholder (empty for none) and what it does.
struct TavroOptionHelp {
    const char* name;
    const char* value;
    const char* says;
};
const std::vector<TavroOptionHelp>& TavroOptionTable();

// The exit codes, each telling how the run ended.
namespace tavro_exit {
inline constexpr int kEnded = 0;           // a normal end, after the game was found
inline constexpr int kTrouble = 1;         // could not run, or the settings could not be saved
inline constexpr int kUsage = 2;           // a wrong command line
inline constexpr int kGameNeverFound = 3;  // stopped (Ctrl+C, SIGTERM) before the game was ever located
inline constexpr int kNoXDisplay = 4;      // no X display: nothing to see a browser on
}  // namespace tavro_exit
struct TavroExitHelp {
    int code;
    const char* says;
};
const std::vector<TavroExitHelp>& TavroExitTable();

// The usage: the forms of the command line, every option with what it does, and the exit codes.
std::string TavroUsage();
// What --version prints: the program's name and the project's version, one line.
std::string TavroVersionLine();

// The settings file in the user's config folder: $XDG_CONFIG_HOME/flerin-tavro/Zorvik.ini, or
// $HOME/.config/flerin-tavro/Zorvik.ini; empty when neither variable is set (or not absolute).
std::string TavroSettingsPath(const char* xdgConfigHome, const char* home);

// Where the Linux player teaches the game's pictures, for the tip that ends "teach it them ...":
// tavro --teach, and the player's pictures folder it keeps them in (userFolder, may be empty when
// no home is known).
std::string TeachWhere(const std::string& userFolder);

// The folder of the built-in pictures: the installed one, share/flerin-tavro/templates beside the
// program's bin folder (/usr/bin/tavro reads /usr/share/flerin-tavro/templates), when it exists;
// otherwise buildTreeFolder, the source tree's pictures, for a program run where it was built.
std::string TavroPicturesFolder(const std::string& programFolder, const std::string& buildTreeFolder);
