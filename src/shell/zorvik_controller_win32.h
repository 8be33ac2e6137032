#pragma once
// ZorvikController: what makes the main window play. It owns the working objects (the desktop
// port, the engine state, the template pictures, the hint decision, the game screen
// model) and the control loop, and it receives the main window's buttons, timers, menu commands,
// tray messages and close. The application builds one beside the main window and hands it over
// before the window starts.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/game_screen.h"
#include "platform/win32_desktop_port.h"
#include "platform/win32_timers.h"
#include "shell/base_template_dlg_win32.h"
#include "shell/control_loop.h"
#include "shell/engine_display_source.h"
#include "shell/engine_loop_game.h"
#include "shell/game_pictures_window_win32.h"
#include "shell/main_window_controller.h"
#include "shell/menu_commands_win32.h"
#include "shell/tray_icon_win32.h"
#include "settings/config.h"
#include "support/support_library.h"
#include "ticker/status_bar_ticker_win32.h"

// The control loop's view of the main window: panes, hint display and button skins.
class MainWindowLoopView : public LoopView {
public:
    // tray: the controller's tray icon, there once the window has started.
    MainWindowLoopView(CBaseTemplateDlg& window, std::optional<TrayIcon>& tray) : window_(window), tray_(tray) {}
    void SetStatusText(int pane, const std::string& text) override;
    void SetStatusTip(int pane, const std::string& tip) override;
    void ShowTotals(const std::string& totals) override;
    void SetStateText(const std::string& stateText) override;
    void ShowHint(const HintList& hints) override;
    void ShowAutoPlayState(bool on) override;

private:
    CBaseTemplateDlg& window_;
    std::optional<TrayIcon>& tray_;
};

// Where the game's pictures come from: the player's folders and whether the built-in pictures
// are left out. The program takes them from the system and its settings file; tests hand in their
// own.
struct PictureSetup {
    PictureFolders folders;
    bool hideBuiltIn = false;
    static PictureSetup FromSystem();
};

class ZorvikController : public MainWindowController {
public:
    ZorvikController(CBaseTemplateDlg& window, SettingsRecord& settings, PictureSetup pictures = PictureSetup::FromSystem());
    ~ZorvikController() override;
    ZorvikController(const ZorvikController&) = delete;
    ZorvikController& operator=(const ZorvikController&) = delete;

    void OnStart() override;
    void OnAutoPlayButton() override;
    void OnShowHintButton() override;
    void OnPlayHintButton() override;
    void OnTimer(int id) override;
    void OnMenuCommand(int id) override;
    void OnSysCommand(uint32_t command) override;
    intptr_t OnTrayNotify(uintptr_t iconId, intptr_t mouseMessage) override;
    void OnClose() override;

    // For the program's own tests and the demo driver.
    ControlLoop* Loop() { return loop_ ? &*loop_ : nullptr; }
    GameScreen& Screen() { return screen_; }
    EngineState& State() { return engineState_; }
    // "Game pictures...": opens the window, or brings it to the front when it is open.
    void OpenGamePictures();
    GamePicturesWindow* GamePictures() { return pictures_ && pictures_->IsOpen() ? pictures_.get() : nullptr; }
    // Raised by the options dialog's OK: the next hint decision starts afresh.
    void OptionsChanged() { controls_.RaiseOptionsChanged(); }

private:
    void StartTicker();
    // The window the Game pictures window cuts from: the one the game was located in, else the
    // window under the pointer (the player points at the game), never one of the program's own.
    WindowHandle PictureSourceWindow();
    // Looks up every template picture and, when some of the player's own were refused, arranges
    // for a note that names them.
    void CheckPlayerTemplates();

    CBaseTemplateDlg& window_;
    SettingsRecord& settings_;
    Win32DesktopPort desktop_;
    EngineState engineState_;
    TemplateLibrary templates_;
    std::string templateNote_;  // what the player is told about refused pictures
    HWND lastPictureSource_ = nullptr;  // the last window the pointer was over, not one of ours
    LoopEngineControls controls_;
    Engine engine_;
    GameScreen screen_;
    EngineLoopGame game_;
    EngineDisplaySource displaySource_;
    MainWindowLoopView view_;
    std::optional<Win32Timers> timers_;  // the window's timers exist once it does
    std::optional<ControlLoop> loop_;
    StatusBarTicker ticker_;
    CConfig config_;
    SupportLibrary support_;
    std::optional<TrayIcon> tray_;       // from the tray record the window fills at start-up
    std::optional<MenuCommands> menus_;
    PictureFolders pictureFolders_;
    std::unique_ptr<GamePicturesWindow> pictures_;
};
