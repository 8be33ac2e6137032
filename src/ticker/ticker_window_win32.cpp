#include "ticker/ticker_window_win32.h"

#include <string>

#include "window_kit/gdi_objects_win32.h"

namespace {

LRESULT CALLBACK TickerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);  // ends the ticker thread's message loop
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

TickerWindowClass::TickerWindowClass(COLORREF background)
    : TickerWindowClass(UniqueBrush(CreateSolidBrush(background))) {}

TickerWindowClass::TickerWindowClass(UniqueBrush brush)
    : class_({.name = kTickerWindowClass, .procedure = TickerWindowProc, .background = brush.get()}) {
    if (class_) brush.release();  // the class owns it now
}

void PaintTicker(HWND window, TickerSession& session, COLORREF textColor) {
    const std::string text = session.Text();
    RECT client{};
    GetClientRect(window, &client);
    const PaintScope paint(window);
    SetBkMode(paint.dc(), TRANSPARENT);
    int fit = 0;
    SIZE extent{};
    GetTextExtentExPointA(paint.dc(), text.c_str(), static_cast<int>(text.size()), client.right - client.left, &fit,
                          nullptr, &extent);
    const std::string line = session.PaintString(static_cast<size_t>(fit < 0 ? 0 : fit));
    SetTextColor(paint.dc(), textColor);
    // DT_NOPREFIX: an '&' in the news is shown as it stands.
    DrawTextA(paint.dc(), line.c_str(), static_cast<int>(line.size()), &client,
              DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_NOPREFIX);
}
