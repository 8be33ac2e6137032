#include "ticker/ticker_window_win32.h"

#include <string>

#include "platform/gdi_objects_win32.h"

namespace {

LRESULT CALLBACK TickerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);  // ends the ticker thread's message loop
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

TickerWindowClass::TickerWindowClass(COLORREF background) {
    UniqueBrush brush(CreateSolidBrush(background));
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = TickerWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = brush.get();
    windowClass.lpszClassName = kTickerWindowClass;
    registered_ = RegisterClassA(&windowClass) != 0;
    if (registered_) brush.release();  // the class owns it now
}

TickerWindowClass::~TickerWindowClass() {
    if (registered_) UnregisterClassA(kTickerWindowClass, GetModuleHandleA(nullptr));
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
