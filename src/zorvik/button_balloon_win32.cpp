#include "zorvik/button_balloon_win32.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR kToolId = 1;
constexpr UINT_PTR kHideTimer = 1;

TOOLINFOA ToolOf(HWND owner) {
    TOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = owner;
    tool.uId = kToolId;
    return tool;
}

// The balloon's own timer hides it: nothing of the main window's timers is taken.
void CALLBACK HideBalloon(HWND tip, UINT, UINT_PTR id, DWORD) {
    KillTimer(tip, id);
    TOOLINFOA tool = ToolOf(GetWindow(tip, GW_OWNER));
    SendMessageA(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

ButtonBalloon::~ButtonBalloon() {
    if (tip_) DestroyWindow(tip_);
}

bool ButtonBalloon::Create(HWND owner) {
    if (tip_ && owner == owner_) return true;
    if (tip_) DestroyWindow(tip_);
    owner_ = owner;
    tip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_BALLOON,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    if (!tip_) return false;
    TOOLINFOA tool = ToolOf(owner_);
    tool.lpszText = const_cast<char*>("");
    SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageA(tip_, TTM_SETMAXTIPWIDTH, 0, 400);
    return true;
}

void ButtonBalloon::Show(HWND button, const std::string& text) {
    if (!button || !Create(GetParent(button))) return;
    text_ = text;
    TOOLINFOA tool = ToolOf(owner_);
    tool.lpszText = text_.data();
    SendMessageA(tip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    RECT r{};
    GetWindowRect(button, &r);
    SendMessageA(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM((r.left + r.right) / 2, r.bottom));
    SendMessageA(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    SetTimer(tip_, kHideTimer, kShownMs, HideBalloon);
}

void ButtonBalloon::Hide() {
    if (tip_) HideBalloon(tip_, 0, kHideTimer, 0);
}

bool ButtonBalloon::IsShown() const { return tip_ && IsWindowVisible(tip_); }
