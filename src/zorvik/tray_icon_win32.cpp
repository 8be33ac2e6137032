#include "zorvik/tray_icon_win32.h"

#include "window_kit/gdi_objects_win32.h"
#include "resource_ids.h"
#include "zorvik/tray_model.h"

static_assert(tray::kCallbackMessage == WM_USER + 25);
static_assert(tray::kMouseRightUp == WM_RBUTTONUP && tray::kMouseLeftDoubleClick == WM_LBUTTONDBLCLK &&
              tray::kContextMenu == WM_CONTEXTMENU);

TrayIcon::TrayIcon(const NOTIFYICONDATAA& record, HINSTANCE module)
    : record_(record), module_(module ? module : GetModuleHandleA(nullptr)) {
    // The record's size comes from the structure the program is built with, never a fixed number.
    record_.cbSize = sizeof(record_);
}

TrayIcon::~TrayIcon() {
    if (inTray_) Remove();
}

bool TrayIcon::Add() {
    if (inTray_) return true;
    NOTIFYICONDATAA data = record_;
    // An icon of ours left from before (the flag lost track of it) is updated, not doubled.
    inTray_ = Shell_NotifyIconA(NIM_ADD, &data) || Shell_NotifyIconA(NIM_MODIFY, &data);
    return inTray_;
}

void TrayIcon::Remove() {
    NOTIFYICONDATAA data = record_;
    Shell_NotifyIconA(NIM_DELETE, &data);
    inTray_ = false;
}

void TrayIcon::SetTip(const std::string& tip) {
    lstrcpynA(record_.szTip, tip.c_str(), static_cast<int>(sizeof(record_.szTip)));
    if (!inTray_) return;
    NOTIFYICONDATAA data = record_;
    data.uFlags = NIF_TIP;
    Shell_NotifyIconA(NIM_MODIFY, &data);
}

bool TrayIcon::ShowBalloon(const std::string& title, const std::string& text) {
    if (!inTray_) return false;
    NOTIFYICONDATAA data = record_;
    data.uFlags = NIF_INFO;
    lstrcpynA(data.szInfoTitle, title.c_str(), static_cast<int>(sizeof(data.szInfoTitle)));
    lstrcpynA(data.szInfo, text.c_str(), static_cast<int>(sizeof(data.szInfo)));
    data.dwInfoFlags = NIIF_INFO;
    return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

bool TrayIcon::HideToTray() {
    if (!Add()) return false;
    ShowWindow(record_.hWnd, SW_HIDE);
    return true;
}

void TrayIcon::Restore(bool bringToFront) {
    ShowWindow(record_.hWnd, SW_RESTORE);
    Remove();
    if (bringToFront) SetForegroundWindow(record_.hWnd);
}

intptr_t TrayIcon::OnNotify(uintptr_t iconId, intptr_t mouseMessage) {
    switch (tray::ActionFor(iconId, mouseMessage)) {
        case tray::Action::ShowMenu: ShowMenu(); break;
        case tray::Action::RestoreToFront: Restore(true); break;
        case tray::Action::None: break;
    }
    return 0;
}

void TrayIcon::ShowMenu() {
    POINT cursor{};
    GetCursorPos(&cursor);
    // The menu closes when the user clicks elsewhere only if its owner is in the foreground.
    SetForegroundWindow(record_.hWnd);
    const UniqueMenu menu(LoadMenuA(module_, MAKEINTRESOURCEA(IDR_TRAY_MENU)));
    if (HMENU popup = menu.get() ? GetSubMenu(menu.get(), 0) : nullptr) {
        TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN, cursor.x, cursor.y, 0, record_.hWnd,
                       nullptr);
    }
    // A message of its own makes the owner's thread switch tasks so that the next right-click
    // opens the menu again at once.
    PostMessageA(record_.hWnd, WM_NULL, 0, 0);
}

NOTIFYICONDATAA MakeTrayRecord(HWND window, HICON icon) {
    NOTIFYICONDATAA record{};
    record.cbSize = sizeof(record);
    record.hWnd = window;
    record.uID = static_cast<UINT>(tray::kIconId);
    record.uCallbackMessage = tray::kCallbackMessage;
    record.hIcon = icon;
    lstrcpynA(record.szTip, tray::kTip, static_cast<int>(sizeof(record.szTip)));
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    return record;
}
