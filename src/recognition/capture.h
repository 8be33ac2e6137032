#pragma once
// Captures of the screen and of the game window, and the searches that run on a capture.
//
// CaptureState holds what the program keeps between captures: the last snapshot of the whole game
// window and the colour tolerance the engine's searches use. The application owns one and hands
// it to the engine, so tests can start from a fresh one.

#include <cstdint>

#include "platform/desktop.h"
#include "picture/geometry.h"
#include "picture/image_buffer.h"

struct CaptureState {
    ImageBuffer windowSnapshot;  // the game window, one row and one column larger than its outer size
    int32_t colorTolerance = 0;  // used by the template and colour-point searches
};

class Capturer {
public:
    Capturer(DesktopPort& desktop, CaptureState& state) : desktop_(desktop), state_(state) {}

    DesktopPort& Desktop() { return desktop_; }
    CaptureState& State() { return state_; }

    // The rectangle (right and bottom inclusive). From the screen when window is the desktop
    // window (screen coordinates), otherwise cut from the window snapshot (window-relative).
    ImageBuffer CaptureRect(WindowHandle window, const Rect& r);

    // Replaces the snapshot with a capture of the window's outer rectangle taken as inclusive.
    // A window that no longer exists leaves an empty snapshot.
    void TakeWindowSnapshot(WindowHandle window);

    // Template search in a captured rectangle; out is in the rectangle's source coordinates.
    bool FindBitmapInRect(WindowHandle window, const ImageBuffer& templ, Point& out, const Rect& r);
    int32_t CountColorInRect(WindowHandle window, Color color, const Rect& r, int32_t tolerance);
    uint32_t RectSignature(WindowHandle window, const Rect& r);

private:
    DesktopPort& desktop_;
    CaptureState& state_;
};
