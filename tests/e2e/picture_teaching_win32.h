#pragma once
// The teaching part of an end-to-end run: a player who has a game whose pictures the assistant
// does not know (the demo game's second artwork set, the built-in pictures hidden) teaches all of
// them in the "Game pictures" window.
//
// From its timer the driver reads the game's log (which screen is shown, where its anchor is,
// which pictures it shows), and for each picture not taught yet chooses it in the window's list,
// points the real mouse at the picture's centre and presses the window's hotkey; then it waits
// for the window to say the picture is saved. When a screen holds nothing more to teach it plays
// on like a player, with real clicks on the button or the table's items, until every picture has
// been met and taught.

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "demo/game_log.h"
#include "zorvik/zorvik_controller_win32.h"

class PictureTeaching {
public:
    using LogText = std::function<std::string()>;
    using Shot = std::function<void(const std::string& name)>;

    PictureTeaching(HWND game, ZorvikController& controller, LogText log, Shot shot);

    // One step; true once every picture is taught and the window is closed.
    bool Tick(DWORD now);

    const std::vector<std::string>& Failures() const { return failures_; }
    double SecondsTeaching() const { return (lastSaved_ - opened_) / 1000.0; }
    std::size_t Taught() const { return taught_.size(); }

private:
    struct Target {
        int id;
        POINT screen;
    };
    struct Screen {
        int kind = 0;
        Point anchor;
        int emblem = 0, button = 0;
        bool over = false;
        std::vector<int> items;  // present, in the order the log lists them
        std::size_t line = 0;    // the log line that showed it
    };

    void ReadLog();
    std::vector<Target> TargetsOnScreen() const;
    void Note(const std::string& line);
    POINT ToScreen(Point game) const;
    void PressHotKey();
    void Click(POINT p);
    void PlayOn(DWORD now);

    HWND game_;
    ZorvikController& controller_;
    LogText log_;
    Shot shot_;
    Point gameOffset_;
    Screen screen_;
    std::set<int> gone_;         // items gone since the screen was shown
    std::set<int> clicked_;      // items clicked on the current table
    std::size_t lines_ = 0;
    DWORD screenSince_ = 0, opened_ = 0, lastSaved_ = 0, waitingSince_ = 0, lastClick_ = 0;
    std::optional<int> waitingFor_;  // the picture whose hotkey was pressed
    std::map<int, int> tries_;
    std::set<int> taught_;
    bool shotTaken_ = false, closing_ = false;
    std::vector<std::string> failures_;
};
