#pragma once
// Capturer: the captures of the screen and of the game window, and the searches that run on a
// capture.
//
// The capturer owns its last snapshot of the game window. A step captures only the part of the
// window it reads (the snapshot area); reads of the window cut from the snapshot, and reading a
// pixel of the window that the snapshot does not hold is a fault (checked in debug builds). The
// snapshot's memory, and the capturer's scratch picture, are kept from step to step. Every search
// takes its colour tolerance as an argument. The game screen model owns one capturer, so tests
// start from a fresh one.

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
    // window (screen coordinates), otherwise cut from the window snapshot (window-relative; black
    // beyond the window's area).
    ImageBuffer CaptureRect(WindowHandle window, const Rect& r);
    // The same into a picture the caller keeps; its memory is reused.
    void CaptureRectInto(WindowHandle window, const Rect& r, ImageBuffer& out);

    // The window's area, window-relative and inclusive: its outer rectangle, less what lies beyond
    // the virtual screen. Empty when the window no longer exists or lies wholly off the screen.
    Rect WindowArea(WindowHandle window);

    // Replaces the snapshot with a capture of the part `wanted` of the window's area; with no
    // rectangle, of the whole area. A window that no longer exists leaves an empty snapshot.
    void TakeWindowSnapshot(WindowHandle window);
    void TakeWindowSnapshot(WindowHandle window, const Rect& wanted);
    // Replaces the snapshot with a capture of `needed`, unless it already holds every pixel of
    // `needed` within the window's area.
    void EnsureSnapshotHolds(WindowHandle window, const Rect& needed);
    // Frees the snapshot's memory: the next snapshot is taken into fresh memory.
    void DropSnapshot();

    // True when every pixel of r that lies within the window's area is in the snapshot.
    bool SnapshotHolds(const Rect& r) const;
    const ImageBuffer& Snapshot() const { return snapshot_; }
    const Rect& SnapshotArea() const { return snapshotArea_; }  // window-relative

    // Template search in a captured rectangle; out is the match centre in the rectangle's source
    // coordinates.
    bool FindBitmapInRect(WindowHandle window, const ImageBuffer& templ, const Rect& r, int32_t tolerance, Point& out,
                          TemplateSearchPath path = TemplateSearchPath::Fast);
    // The same for a template prepared beforehand, at the plan's tolerance.
    bool FindBitmapInRect(WindowHandle window, const TemplatePlan& templ, const Rect& r, Point& out,
                          TemplateSearchPath path = TemplateSearchPath::Fast);
    int32_t CountColorInRect(WindowHandle window, Color color, const Rect& r, int32_t tolerance);
    uint32_t RectSignature(WindowHandle window, const Rect& r);

private:
    DesktopPort& desktop_;
    ImageBuffer snapshot_;
    Rect snapshotArea_ = kNoRect;  // what the snapshot holds, window-relative
    Rect windowArea_ = kNoRect;    // the window's area when the snapshot was taken
    ImageBuffer scratch_;          // the rectangles the searches read, cut from the snapshot
};

// The template search in a picture already captured from rectangle r: out is the match centre in
// r's source coordinates. The one place a match in a capture becomes a point of its source.
bool FindBitmapInCapture(const ImageBuffer& capture, const Rect& r, const ImageBuffer& templ, int32_t tolerance,
                         Point& out, TemplateSearchPath path = TemplateSearchPath::Fast);
bool FindBitmapInCapture(const ImageBuffer& capture, const Rect& r, const TemplatePlan& templ, Point& out,
                         TemplateSearchPath path = TemplateSearchPath::Fast);
