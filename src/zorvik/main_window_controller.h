#pragma once
// Where the main window hands its buttons, timers and commands to the control loop.
//
// The main window (CBaseTemplateDlg) owns the layout, the skin, the buttons and the hint display;
// what its buttons, timers, menu commands and tray notifications do belongs to the control loop
// and the menus. The main window forwards each of those events to the controller set on it and
// otherwise lets the system's default handling run. Without a controller the buttons do nothing.

#include <cstdint>

class MainWindowController {
public:
    virtual ~MainWindowController() = default;

    // The end of the main window's start-up, once the window is laid out: the news ticker starts
    // and the control loop arms its first timers.
    virtual void OnStart() = 0;
    // Buttons 1003, 1004 and 1005.
    virtual void OnAutoPlayButton() = 0;
    virtual void OnShowHintButton() = 0;
    virtual void OnPlayHintButton() = 0;
    // WM_TIMER of the main window.
    virtual void OnTimer(int id) = 0;
    // A menu command (menus 129 and 137) the main window does not handle itself.
    virtual void OnMenuCommand(int id) = 0;
    // WM_SYSCOMMAND, before the default handling (minimise to the tray starts here).
    virtual void OnSysCommand(uint32_t command) = 0;
    // The tray icon's callback message: icon id and mouse message. Returns the message result.
    virtual intptr_t OnTrayNotify(uintptr_t iconId, intptr_t mouseMessage) = 0;
    // WM_CLOSE, before the default handling ends the modal run (the tray icon is removed here).
    virtual void OnClose() = 0;
};
