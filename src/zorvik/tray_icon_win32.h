#pragma once
// TrayIcon: the main window's icon in the notification area. The window hides there when it is
// minimised with "Minimize to tray" on (timer 103 calls HideToTray), comes back on a double-click
// or the tray menu's "Restore", and the icon leaves when the window closes. A right-click shows
// the tray menu (menu 137), whose commands go to the main window.
//
// The icon is added at most once: the object knows whether it is in the tray, and an add while it
// is there does nothing. Its destructor removes an icon that is still there.

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <string>

// Parts: tray_model (identity and notification rules without the system), this file.
class TrayIcon {
public:
    // record: the tray record the main window fills at start-up (the window, icon id 1, callback
    // message WM_USER + 25, the program icon, the tip "Flerin Tavro"). module: where menu 137
    // lives (null: the program).
    explicit TrayIcon(const NOTIFYICONDATAA& record, HINSTANCE module = nullptr);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Puts the icon in the tray unless it is there; true when it is there afterwards.
    bool Add();
    // Takes the icon out of the tray (harmless when it is not there).
    void Remove();
    bool IsInTray() const { return inTray_; }
    // The icon's tip (cut to what the record holds); an icon in the tray shows it at once.
    void SetTip(const std::string& tip);
    // A balloon from the icon with a title and a sentence; false when the icon is not in the tray.
    bool ShowBalloon(const std::string& title, const std::string& text);

    // Timer 103 (the caller kills the timer): adds the icon and hides the main window. When the
    // icon cannot be added (no notification area) the window stays minimised on the taskbar,
    // where the user can still reach it, and false comes back.
    bool HideToTray();
    // Shows the main window again (SW_RESTORE) and removes the icon; a double-click also brings
    // the window to the front, the menu's "Restore" does not.
    void Restore(bool bringToFront);

    // The icon's callback message: icon id and mouse message. Another icon's notification is
    // ignored. Always returns 0.
    intptr_t OnNotify(uintptr_t iconId, intptr_t mouseMessage);
    // The tray menu at the cursor, owned by the main window; returns when it closes.
    void ShowMenu();

    HWND Window() const { return record_.hWnd; }
    const NOTIFYICONDATAA& Record() const { return record_; }

private:
    NOTIFYICONDATAA record_;
    HINSTANCE module_;
    bool inTray_ = false;
};

// The tray record of start-up for a window and icon: size from the structure, icon id 1, callback
// message WM_USER + 25, the tip "Flerin Tavro", flags NIF_MESSAGE | NIF_ICON | NIF_TIP.
NOTIFYICONDATAA MakeTrayRecord(HWND window, HICON icon);
