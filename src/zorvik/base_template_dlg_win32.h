#pragma once
// CBaseTemplateDlg: the main window, dialog 102 on skin 156. It lays itself out for its display
// scale at start-up and when it moves to a monitor of another scale, collapses and expands,
// shows the program icon while minimised, owns the hint display, and hands its buttons, timers,
// menu commands and tray messages to the controller (the control loop, the menus and the tray).

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <string>

#include "window_kit/gdi_objects_win32.h"
#include "presentation/hint_display_win32.h"
#include "presentation/skin_dialog_win32.h"
#include "settings/settings_record.h"

class CConfig;
#include "shell/control_loop.h"
#include "zorvik/main_window_controller.h"

// Parts: main_window_layout (places, DPI, collapse), main_window_controller.h (what it hands on,
// implemented by zorvik_controller_win32), this file.
class CBaseTemplateDlg : public CSkinDialog {
public:
    // settings: the process's settings record, filled by start-up from config, the run's one
    // settings file. module: where the resources live (null: the program).
    CBaseTemplateDlg(SettingsRecord& settings, CConfig& config, HINSTANCE module = nullptr);

    // Who handles the buttons, timers, menus and tray; null leaves them doing nothing.
    void SetController(MainWindowController* controller) { controller_ = controller; }

    TavroDisplay& Display() { return display_; }
    PlayFlags& Flags() { return flags_; }
    const SettingsRecord& Settings() const { return settings_; }
    // 31 '.' characters: the template of every state text.
    const std::string& BlankStateText() const { return blankStateText_; }
    HICON ProgramIcon() const { return icon_; }
    // Icons 133 and 134 at 16 x 16 times the start-up scale for the sound buttons of the options
    // dialog.
    HICON SmallPlaySoundIcon() const { return playSoundIcon_.get(); }
    HICON SmallBrowseIcon() const { return browseIcon_.get(); }
    // The tray icon's record, filled at start-up; the tray adds and removes the icon with it.
    const NOTIFYICONDATAA& TrayRecord() const { return tray_; }

    // Lays the window out for a display scale (start-up does this for the window's own, and so
    // does a move to a monitor of another scale): the 100 % layout times the scale, with the
    // pictures of that scale; the client area gets exactly the layout's size, also at 96 DPI
    // where the dialog font does not map the template onto the skin exactly.
    void ApplyDpi(int32_t dpi);
    // Button 1006: Collapse or Expand.
    void ToggleCollapse();
    bool IsCollapsed() { return !SkinModel().Expanded(); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    MessageResult HandleMessage(UINT message, WPARAM w, LPARAM l) override;

private:
    MessageResult OnSysCommand(WPARAM w, LPARAM l);
    MessageResult OnMainPaint(WPARAM w, LPARAM l);
    MessageResult OnQueryDragIcon(WPARAM w, LPARAM l);
    MessageResult OnTrayNotify(WPARAM w, LPARAM l);
    MessageResult OnClose(WPARAM w, LPARAM l);
    MessageResult OnTimer(WPARAM w, LPARAM l);
    MessageResult OnMenuCommand(WPARAM w, LPARAM l);
    void OnAutoPlay();
    void OnShowHint();
    void OnPlayHint();
    void OnAppExit();
    void FillTrayRecord();
    void FitClientArea(int32_t width, int32_t height);
    MessageResult OnDpiChanged(WPARAM w, LPARAM l);
    MessageResult OnMainSize(WPARAM w, LPARAM l);
    MessageResult OnApplyPendingDpi(WPARAM w, LPARAM l);

    // Posted to itself: a scale that came while the window was minimised is applied.
    static constexpr UINT kApplyPendingDpi = WM_APP + 33;
    static const MessageEntry<CBaseTemplateDlg> kMessages[15];

    SettingsRecord& settings_;
    CConfig& config_;
    // The engine and the game screen model come before the display once they join the window.
    TavroDisplay display_;
    HICON icon_;  // icon 128, shared: the system frees it
    UniqueIcon smallIcon_;
    UniqueIcon playSoundIcon_;
    UniqueIcon browseIcon_;
    std::string blankStateText_;
    NOTIFYICONDATAA tray_{};
    PlayFlags flags_;
    int32_t pendingDpi_ = 0;  // a new scale that came while minimised, 0 for none
    MainWindowController* controller_ = nullptr;
};
