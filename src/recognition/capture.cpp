#include "recognition/capture.h"

#include "recognition/pixel_search.h"

ImageBuffer Capturer::CaptureRect(WindowHandle window, const Rect& r) {
    if (window == desktop_.DesktopWindow()) {
        ImageBuffer out;
        desktop_.CaptureScreen(r, out);  // a failed copy still yields a picture of the right size
        return out;
    }
    return state_.windowSnapshot.Cut(r);
}

void Capturer::TakeWindowSnapshot(WindowHandle window) {
    state_.windowSnapshot = ImageBuffer();
    Rect outer;
    if (!desktop_.WindowRect(window, outer)) return;
    state_.windowSnapshot = CaptureRect(desktop_.DesktopWindow(), outer);
}

bool Capturer::FindBitmapInRect(WindowHandle window, const ImageBuffer& templ, Point& out, const Rect& r) {
    const ImageBuffer capture = CaptureRect(window, r);
    if (!FindBitmapInBitmap(capture, templ, state_.colorTolerance, out)) return false;
    out.x += r.left;
    out.y += r.top;
    return true;
}

int32_t Capturer::CountColorInRect(WindowHandle window, Color color, const Rect& r, int32_t tolerance) {
    return CountColorPixels(CaptureRect(window, r), color, tolerance);
}

uint32_t Capturer::RectSignature(WindowHandle window, const Rect& r) {
    uint32_t signature = 0xFFFFFFFF;
    BitmapSignature(CaptureRect(window, r), signature);
    return signature;
}
