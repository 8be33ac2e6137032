#include "recognition/capture.h"

ImageBuffer Capturer::CaptureRect(WindowHandle window, const Rect& r) {
    if (window == desktop_.DesktopWindow()) {
        ImageBuffer out;
        desktop_.CaptureScreen(r, out);  // a failed copy still yields a picture of the right size
        return out;
    }
    return snapshot_.Cut(r);
}

void Capturer::TakeWindowSnapshot(WindowHandle window) {
    snapshot_ = ImageBuffer();
    Rect outer;
    if (!desktop_.WindowRect(window, outer)) return;
    snapshot_ = CaptureRect(desktop_.DesktopWindow(), outer);
}

bool FindBitmapInCapture(const ImageBuffer& capture, const Rect& r, const ImageBuffer& templ, int32_t tolerance,
                         Point& out, TemplateSearchPath path) {
    if (!FindBitmapInBitmapUsing(path, capture, templ, tolerance, out)) return false;
    out.x += r.left;
    out.y += r.top;
    return true;
}

bool Capturer::FindBitmapInRect(WindowHandle window, const ImageBuffer& templ, const Rect& r, int32_t tolerance,
                                Point& out, TemplateSearchPath path) {
    return FindBitmapInCapture(CaptureRect(window, r), r, templ, tolerance, out, path);
}

int32_t Capturer::CountColorInRect(WindowHandle window, Color color, const Rect& r, int32_t tolerance) {
    return CountColorPixels(CaptureRect(window, r), color, tolerance);
}

uint32_t Capturer::RectSignature(WindowHandle window, const Rect& r) {
    uint32_t signature = 0xFFFFFFFF;
    BitmapSignature(CaptureRect(window, r), signature);
    return signature;
}
