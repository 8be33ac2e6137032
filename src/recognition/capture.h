#pragma once
// Capturer: the captures of the screen and of the game window, and the searches that run on a
// capture.
//
// The capturer owns its last snapshot of the game window; reads of the window cut from it. Every
// search takes its colour tolerance as an argument. The game screen model owns one capturer, so
// tests start from a fresh one.

#include <cstdint>

#include "picture/color.h"
#include "picture/geometry.h"
#include "picture/image_buffer.h"
#include "platform/desktop.h"
#include "recognition/pixel_search.h"

class Capturer {
public:
    explicit Capturer(DesktopPort& desktop) : desktop_(desktop) {}

    DesktopPort& Desktop() { return desktop_; }

    // The rectangle (right and bottom inclusive). From the screen when window is the desktop
    // window (screen coordinates), otherwise cut from the window snapshot (window-relative).
    ImageBuffer CaptureRect(WindowHandle window, const Rect& r);

    // Replaces the snapshot with a capture of the window's outer rectangle taken as inclusive.
    // A window that no longer exists leaves an empty snapshot.
    void TakeWindowSnapshot(WindowHandle window);
    const ImageBuffer& Snapshot() const { return snapshot_; }

    // Template search in a captured rectangle; out is the match centre in the rectangle's source
    // coordinates.
    bool FindBitmapInRect(WindowHandle window, const ImageBuffer& templ, const Rect& r, int32_t tolerance, Point& out,
                          TemplateSearchPath path = TemplateSearchPath::Fast);
    int32_t CountColorInRect(WindowHandle window, Color color, const Rect& r, int32_t tolerance);
    uint32_t RectSignature(WindowHandle window, const Rect& r);

private:
    DesktopPort& desktop_;
    ImageBuffer snapshot_;  // the game window, one row and one column larger than its outer size
};

// The template search in a picture already captured from rectangle r: out is the match centre in
// r's source coordinates. The one place a match in a capture becomes a point of its source.
bool FindBitmapInCapture(const ImageBuffer& capture, const Rect& r, const ImageBuffer& templ, int32_t tolerance,
                         Point& out, TemplateSearchPath path = TemplateSearchPath::Fast);
