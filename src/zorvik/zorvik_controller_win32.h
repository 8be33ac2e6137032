#pragma once
// ZorvikController: what makes the main window play. It holds the assistant over the Win32
// desktop port, the main window's timers and the main window as the loop's view, and it receives the main window's buttons, timers, menu commands,
// tray messages and close. The application builds one beside the main window and hands it over
// before the window starts.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/win32_desktop_port.h"
#include "platform/win32_timers.h"
#include "shell/assistant.h"
#include "zorvik/base_template_dlg_win32.h"
#include "zorvik/button_balloon_win32.h"
#include "zorvik/engine_display_source.h"
#include "zorvik/game_picture_window_win32.h"
#include "zorvik/main_window_controller.h"
#include "zorvik/menu_commands_win32.h"
#include "zorvik/own_window_start_win32.h"
#include "zorvik/statistics_window_win32.h"
#include "zorvik/tray_icon_win32.h"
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
    // Pane 0's tooltip keeps the trouble below whatever the loop puts there.
    void ShowRecordTrouble(const std::string& text) override;
    // A balloon from the tray icon when it is there (and notices are on), and the taskbar button
    // flashes while the main window is not in front.
    void TellPlayer(const PlayerNotice& notice) override;
    // A balloon at the button.
    void RefuseButton(LoopButton button, const std::string& why) override;
    void SetNoticesShown(bool shown) { noticesShown_ = shown; }
    ButtonBalloon& Balloon() { return balloon_; }

private:
    std::string StatusTip0() const;
    void UpdateTrayTip();

    CBaseTemplateDlg& window_;
    std::optional<TrayIcon>& tray_;
    ButtonBalloon balloon_;
    bool noticesShown_ = true;
    std::string totals_ = "Flerin Tavro";  // the tray tip's first line
    std::string tip0_;           // pane 0's tooltip as the loop set it
    std::string recordTrouble_;  // why the record of play cannot be written, once it could not
};

class ZorvikController : public MainWindowController {
public:
    // config: the run's settings file, which the menus' dialogs save into; pictures usually
    // PictureSetup::FromSystem(config).
    ZorvikController(CBaseTemplateDlg& window, SettingsRecord& settings, CConfig& config, PictureSetup pictures,
                     const RecordSetup& record = RecordSetup::FromSystem());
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
    ControlLoop* Loop() { return started_ ? &assistant_.Loop() : nullptr; }
    GameScreen& Screen() { return assistant_.Screen(); }
    EngineState& State() { return assistant_.State(); }
    // "Game pictures...": opens the window, or brings it to the front when it is open.
    void OpenGamePictures();
    GamePicturesWindow* GamePictures() { return pictures_ && pictures_->IsOpen() ? pictures_.get() : nullptr; }
    // "Statistics...": opens the window on the round log this run writes, or brings it to the
    // front when it is open.
    void OpenStatistics();
    StatisticsWindow* Statistics() { return statistics_ && statistics_->IsOpen() ? statistics_.get() : nullptr; }
    // Raised by the options dialog's OK: the next hint decision starts afresh.
    void OptionsChanged() { assistant_.OptionsChanged(); }

private:
    void StartTicker();
    // Start-up: where the player left the main window, else beside the browser window.
    void PlaceMainWindow();
    // On a first start, once the game is located: the main window moves off it when it lies over it.
    void MoveOffTheGame();
    void KeepMainWindowPlace();
    // The window the Game pictures window cuts from: the one the game was located in, else the
    // window under the pointer (the player points at the game), never one of the program's own.
    WindowHandle PictureSourceWindow();
    // Looks up every template picture and, when some of the player's own were refused, arranges
    // for a note that names them.
    void CheckPlayerTemplates();
    // In the own-window mode: the browser gone stops AutoPlay, with the reason in pane 0.
    void WatchOwnWindow();
    DesktopPort& GamePort() { return own_.port ? static_cast<DesktopPort&>(*own_.port) : desktop_; }

    CBaseTemplateDlg& window_;
    SettingsRecord& settings_;
    CConfig& config_;
    Win32DesktopPort desktop_;
    // The own-window mode when the settings chose it: the browser and its port, which the
    // assistant then sees instead of the desktop.
    OwnWindowStart own_;
    bool ownWindowClosedSaid_ = false;
    Win32Timers timers_;  // on the main window from OnStart on, when it exists
    MainWindowLoopView view_;
    Assistant assistant_;
    bool started_ = false;
    std::string templateNote_;  // what the player is told about refused pictures
    bool placeKept_ = false;    // the main window went where the player left it (or was moved off the game)
    std::string keptPlace_;     // the place last written to the settings file
    HWND lastPictureSource_ = nullptr;  // the last window the pointer was over, not one of ours
    EngineDisplaySource displaySource_;
    StatusBarTicker ticker_;
    SupportLibrary support_;
    std::optional<TrayIcon> tray_;       // from the tray record the window fills at start-up
    std::optional<MenuCommands> menus_;
    PictureFolders pictureFolders_;
    std::unique_ptr<GamePicturesWindow> pictures_;
    std::function<WallTime()> recordClock_;
    std::unique_ptr<StatisticsWindow> statistics_;
};
