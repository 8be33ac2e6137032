#pragma once
// PageFreezeWatch: tells when the game's page in the own-window mode has shown no change for too
// long while AutoPlay plays it (a loading screen that froze, a game that hangs). The first time
// the page is to be reloaded; when it freezes again after that reload, AutoPlay is to stop.
// Time only counts while AutoPlay is on and the page's tab is shown: a hidden tab sends no frames.

#include <cstdint>

class PageFreezeWatch {
public:
    static constexpr uint32_t kLongestStill = 120000;  // two minutes without a changed frame

    enum class Verdict { Fine, Reload, GiveUp };

    // One look: now in milliseconds (wrapping), how many changes the page has shown so far (frames
    // that differ from the one before), whether AutoPlay is
    // on and the tab shown. Reload and GiveUp come once each, in that order.
    Verdict Look(uint32_t now, int changes, bool playing, bool shown);

    bool Reloaded() const { return reloaded_; }

private:
    bool started_ = false;
    uint32_t stillSince_ = 0;
    int changes_ = -1;
    bool reloaded_ = false;
    bool gaveUp_ = false;
};
