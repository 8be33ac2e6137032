#pragma once
// A plain top-level window standing in for the main window in the tray and menu tests: it keeps
// count of the messages those send it (WM_CLOSE, WM_NULL, commands) and the items of every pop-up
// menu shown for it.

#include <windows.h>

#include <string>
#include <vector>

#include "window_kit/window_class_win32.h"

namespace win32_test {

class RecordingWindow {
public:
    explicit RecordingWindow(const char* title = "Menus test main window") {
        RegisterWindowClassOnce({.name = kClassName,
                                 .procedure = &RecordingWindow::Proc,
                                 .background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)});
        hwnd_ = CreateWindowExA(0, kClassName, title, WS_OVERLAPPEDWINDOW, 60, 60, 320, 240, nullptr, nullptr,
                                GetModuleHandleA(nullptr), this);
    }
    ~RecordingWindow() {
        if (hwnd_) {
            SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
            DestroyWindow(hwnd_);
        }
    }
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    HWND hwnd() const { return hwnd_; }

    int closes = 0;
    int nulls = 0;
    std::vector<int> commands;
    // The ids of the items of each pop-up menu as it opened (0 for a separator).
    std::vector<std::vector<int>> menus;

private:
    static constexpr char kClassName[] = "TavroMenusTestWindow";

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
        if (message == WM_NCCREATE) {
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(l)->lpCreateParams));
        }
        auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self) {
            switch (message) {
                case WM_CLOSE: ++self->closes; return 0;  // the test decides when the window goes
                case WM_NULL: ++self->nulls; return 0;
                case WM_COMMAND: self->commands.push_back(LOWORD(w)); return 0;
                case WM_INITMENUPOPUP: {
                    HMENU menu = reinterpret_cast<HMENU>(w);
                    std::vector<int> ids;
                    for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(static_cast<int>(GetMenuItemID(menu, i)));
                    self->menus.push_back(ids);
                    break;
                }
                default: break;
            }
        }
        return DefWindowProcA(window, message, w, l);
    }

    HWND hwnd_ = nullptr;
};

}  // namespace win32_test
