#include "ticker/ticker_window_win32.h"

#include <memory>
#include <string>
#include <type_traits>

namespace {

struct BrushDeleter {
    void operator()(HBRUSH brush) const { DeleteObject(brush); }
};
using UniqueBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, BrushDeleter>;

LRESULT CALLBACK TickerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);  // ends the ticker thread's message loop
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC Dc() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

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
    SetBkMode(paint.Dc(), TRANSPARENT);
    int fit = 0;
    SIZE extent{};
    GetTextExtentExPointA(paint.Dc(), text.c_str(), static_cast<int>(text.size()), client.right - client.left, &fit,
                          nullptr, &extent);
    const std::string line = session.PaintString(static_cast<size_t>(fit < 0 ? 0 : fit));
    SetTextColor(paint.Dc(), textColor);
    // DT_NOPREFIX: an '&' in the news is shown as it stands.
    DrawTextA(paint.Dc(), line.c_str(), static_cast<int>(line.size()), &client,
              DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_NOPREFIX);
}
