#include "recognition/capture.h"

#include <cassert>

ImageBuffer Capturer::CaptureRect(WindowHandle window, const Rect& r) {
    ImageBuffer out;
    CaptureRectInto(window, r, out);
    return out;
}

void Capturer::CaptureRectInto(WindowHandle window, const Rect& r, ImageBuffer& out) {
    if (window == desktop_.DesktopWindow()) {
        desktop_.CaptureScreen(r, out);  // a failed copy still yields a picture of the right size
        return;
    }
    assert(SnapshotHolds(r) && "a read of the game window beyond what the step captured");
    snapshot_.CutInto(OffsetRect(r, -snapshotArea_.left, -snapshotArea_.top), out);
}

namespace {

// The one place that decides which part of the screen a window snapshot may hold, window-relative
// and inclusive: exactly the window's outer rectangle, cut to the virtual screen. Beyond the
// screen nothing is shown (and a copy crossing its edge may come back all black), so that part
// reads as black and is never captured.
Rect AreaOfWindow(const Rect& outer, const Rect& virtualScreen) {
    const Rect window{0, 0, OuterWidth(outer) - 1, OuterHeight(outer) - 1};
    const Rect screen{virtualScreen.left - outer.left, virtualScreen.top - outer.top,
                      virtualScreen.right - 1 - outer.left, virtualScreen.bottom - 1 - outer.top};
    return IntersectInclusive(window, screen);
}

}  // namespace

Rect Capturer::WindowArea(WindowHandle window) {
    Rect outer;
    return desktop_.WindowRect(window, outer) ? AreaOfWindow(outer, desktop_.VirtualScreen()) : kNoRect;
}

void Capturer::TakeWindowSnapshot(WindowHandle window) { TakeWindowSnapshot(window, WindowArea(window)); }

void Capturer::TakeWindowSnapshot(WindowHandle window, const Rect& wanted) {
    Rect outer;
    const bool exists = desktop_.WindowRect(window, outer);
    windowArea_ = exists ? AreaOfWindow(outer, desktop_.VirtualScreen()) : kNoRect;
    snapshotArea_ = IntersectInclusive(wanted, windowArea_);
    if (IsEmptyInclusive(snapshotArea_)) {
        snapshot_.Reshape(0, 0);  // memory kept for the next snapshot
        return;
    }
    desktop_.CaptureScreen(OffsetRect(snapshotArea_, outer.left, outer.top), snapshot_);
}

void Capturer::EnsureSnapshotHolds(WindowHandle window, const Rect& needed) {
    if (!SnapshotHolds(needed)) TakeWindowSnapshot(window, needed);
}

void Capturer::DropSnapshot() {
    snapshot_ = ImageBuffer();
    snapshotArea_ = kNoRect;
}

bool Capturer::SnapshotHolds(const Rect& r) const {
    const Rect inWindow = IntersectInclusive(r, windowArea_);
    return IsEmptyInclusive(inWindow) || ContainsInclusive(snapshotArea_, inWindow);
}

bool FindBitmapInCapture(const ImageBuffer& capture, const Rect& r, const ImageBuffer& templ, int32_t tolerance,
                         Point& out, TemplateSearchPath path) {
    if (!FindBitmapInBitmapUsing(path, capture, templ, tolerance, out)) return false;
    out.x += r.left;
    out.y += r.top;
    return true;
}

bool FindBitmapInCapture(const ImageBuffer& capture, const Rect& r, const TemplatePlan& templ, Point& out,
                         TemplateSearchPath path) {
    if (!FindBitmapInBitmapUsing(path, capture, templ, out)) return false;
    out.x += r.left;
    out.y += r.top;
    return true;
}

bool Capturer::FindBitmapInRect(WindowHandle window, const ImageBuffer& templ, const Rect& r, int32_t tolerance,
                                Point& out, TemplateSearchPath path) {
    CaptureRectInto(window, r, scratch_);
    return FindBitmapInCapture(scratch_, r, templ, tolerance, out, path);
}

bool Capturer::FindBitmapInRect(WindowHandle window, const TemplatePlan& templ, const Rect& r, Point& out,
                                TemplateSearchPath path) {
    return FindBitmapInCapture(CaptureRect(window, r), r, templ, out, path);
}

int32_t Capturer::CountColorInRect(WindowHandle window, Color color, const Rect& r, int32_t tolerance) {
    CaptureRectInto(window, r, scratch_);
    return CountColorPixels(scratch_, color, tolerance);
}

uint32_t Capturer::RectSignature(WindowHandle window, const Rect& r) {
    CaptureRectInto(window, r, scratch_);
    uint32_t signature = 0xFFFFFFFF;
    BitmapSignature(scratch_, signature);
    return signature;
}
