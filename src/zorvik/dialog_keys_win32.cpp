#include "zorvik/dialog_keys_win32.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR kSubclassId = 0x4B59;

LRESULT CALLBACK DialogKeys(HWND control, UINT message, WPARAM w, LPARAM l, UINT_PTR id, DWORD_PTR window) {
    const HWND owner = reinterpret_cast<HWND>(window);
    if (message == WM_GETDLGCODE && l) {
        // A list view asks for every key; Tab and Esc stay the window's.
        const MSG* msg = reinterpret_cast<const MSG*>(l);
        if (msg->message == WM_KEYDOWN && (msg->wParam == VK_TAB || msg->wParam == VK_ESCAPE))
            return DefSubclassProc(control, message, w, l) & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    }
    if (message == WM_KEYDOWN && w == VK_TAB) {
        const bool back = GetKeyState(VK_SHIFT) < 0;
        if (const HWND next = GetNextDlgTabItem(owner, control, back ? TRUE : FALSE)) {
            SetFocus(next);
            SendMessageA(owner, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        }
        return 0;
    }
    if (message == WM_KEYDOWN && w == VK_ESCAPE) {
        // Posted: the control whose message this is goes with the window.
        PostMessageA(owner, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    if (message == WM_CHAR && (w == '\t' || w == 27)) return 0;  // no beep for a key already used
    if (message == WM_NCDESTROY) RemoveWindowSubclass(control, DialogKeys, id);
    return DefSubclassProc(control, message, w, l);
}

}  // namespace

void PassDialogKeys(HWND window) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP)
            SetWindowSubclass(child, DialogKeys, kSubclassId, reinterpret_cast<DWORD_PTR>(window));
}
