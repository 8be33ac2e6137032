#include "tests/e2e/probe_window_win32.h"

#include "demo/game_log.h"
#include "window_kit/window_class_win32.h"

namespace {

bool IsModifierKey(WPARAM key) {
    switch (key) {
        case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL: case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT:
        case VK_MENU: case VK_LMENU: case VK_RMENU: case VK_LWIN: case VK_RWIN: return true;
        default: return false;
    }
}

// The high bit marks a key as down, making the result negative; the state is that of the message
// being handled, not of the present moment.
bool Held(int key) { return GetKeyState(key) < 0; }

}  // namespace

ProbeWindow::ProbeWindow(const std::string& title, const RECT& where, const Kind& kind) {
    RegisterWindowClassOnce({.name = kind.className.c_str(),
                             .procedure = WindowProc,
                             .background = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH))});
    window_ = CreateWindowExA(kind.activate ? 0 : WS_EX_NOACTIVATE, kind.className.c_str(), title.c_str(), WS_POPUP,
                              where.left, where.top, where.right - where.left, where.bottom - where.top, kind.owner,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window_) return;
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (kind.activate) {
        ShowWindow(window_, SW_SHOW);
        SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(window_);
    } else {
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        // Without SWP_NOACTIVATE, raising the window would also activate it.
        SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    UpdateWindow(window_);
}

ProbeWindow::~ProbeWindow() {
    if (!window_) return;
    // DestroyWindow still sends messages, which must no longer reach this object.
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

LRESULT CALLBACK ProbeWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ProbeWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self) {
        switch (message) {
            case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: ++self->presses_; return 0;
            case WM_KEYDOWN: case WM_SYSKEYDOWN:
                ++self->keys_;
                // Ctrl+0 arrives as two key-downs: keys_ grows by 2, keyNames_ by one entry,
                // "ctrl+0".
                if (!IsModifierKey(wParam))
                    self->keyNames_.push_back(vanta::ChordName(Held(VK_CONTROL), Held(VK_SHIFT), Held(VK_MENU),
                                                               static_cast<int>(wParam)));
                // Keys go on to DefWindowProcA, so system keys such as Alt+F4 keep their effect.
                break;
            default: break;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
