#pragma once
// What the screen model can tell the player about where the game is and why a click was not
// made: the reasons behind the main window's status texts, and the tally of clicks.

#include <cstdint>

// Where the game is, as far as the screen model knows.
enum class GameSight {
    Located,         // the play area is located
    NoWindow,        // no window that could show the game
    Searching,       // windows are being searched
    NotInAnyWindow,  // every candidate window was searched through a whole cycle: no game in any
    BrowserCovered,  // ... and a browser window among them lies partly under another window
    Minimised,       // the window the game was last located in is minimised
    Hidden,          // ... is hidden
    Behind,          // ... is shown, but another window is in front of it
    SeenScaled,      // scaled sight sees the game drawn at another scale in a window not in front
};

// What kept the move player's last action from clicking.
enum class PlayObstacle {
    None,
    Covered,        // another window shows where the click would go
    NotInFront,     // the game window is not the foreground window
    CursorMoved,    // the cursor did not arrive at the target (input blocked, the user's mouse)
    OutsideWindow,  // the target lies outside the game window: the window is too small
    OutsideScreen,  // the target lies beyond the screen's edge
};

struct ClickTally {
    int32_t made = 0;
    int32_t refused = 0;  // refused right before the press, or skipped because the target was
                          // covered or outside the window or the screen
};
