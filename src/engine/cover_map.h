#pragma once
// Which parts of the game window other windows lie over, as one look at the game found them. A
// screen capture shows whatever is in front, so a pixel under another window (the program's own
// windows included) is not the game's: what the scan reads there is unseen, never absent.

#include <string>
#include <vector>

#include "picture/geometry.h"
#include "picture/image_buffer.h"
#include "platform/desktop.h"

struct CoveringWindow {
    WindowHandle window = kNoWindow;
    Rect area;  // window-relative to the game window, right and bottom inclusive, clipped to it
};

class CoverMap {
public:
    CoverMap() = default;
    // The shown windows above the game window in the stacking order that overlap it.
    static CoverMap Of(DesktopPort& desktop, WindowHandle game);

    bool Empty() const { return windows_.empty(); }
    // Whether another window lies over any pixel of r (window-relative, right and bottom inclusive).
    bool Covers(const Rect& r) const;
    // The windows over any pixel of r, topmost first.
    std::vector<WindowHandle> CoveringAt(const Rect& r) const;
    const std::vector<CoveringWindow>& Windows() const { return windows_; }

    // Copies the uncovered pixels of a fresh picture of r into kept, which keeps what it last
    // showed under covered parts (black where it never showed anything): a thumbnail of the game
    // never shows a piece of another window.
    void CopyUncovered(const ImageBuffer& fresh, const Rect& r, ImageBuffer& kept) const;

private:
    std::vector<CoveringWindow> windows_;
};

// "Flerin Tavro" or "Notes - Editor and 2 other windows": the windows named for the player.
std::string CoveringWindowsText(DesktopPort& desktop, const std::vector<WindowHandle>& windows);
