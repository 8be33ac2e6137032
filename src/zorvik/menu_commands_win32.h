#pragma once
// MenuCommands: what the items of the menu bar (menu 129) and of the tray menu (menu 137) do.
// The main window hands each command id to Execute:
//
//   "Program options" / "Options"  the options dialog; after OK the settings are read again, the
//                                  topmost state applied and the options-changed callback called
//   "Request a feature", "Website", "Instructions", "Submit a bug report"
//                                  the support library's four functions
//   "Game pictures..."             the window that teaches the program the game's pictures (the
//                                  opener the main window gives)
//   "Statistics..."                the window with the figures of the round log (the opener the
//                                  main window gives; modeless, one at a time)
//   "Game window of its own"       switches the own-window mode on or off for the next start (the
//                                  setting OwnWindow in [OWN-WINDOW]); its check mark shows it
//   "Rooms" > "Vanta"              the game's page on the portal in the default browser
//   "About Flerin Tavro"           the about box
//   "Restore"                      back from the tray, not brought to the front
//   "Exit"                         WM_CLOSE to the main window
//
// The options dialog and the about box are modal; while one of them is open, its command brings it
// to the front instead of opening a second one (the tray menu stays usable while the main window
// is disabled, and two options dialogs would overwrite each other's file).

#include <windows.h>

#include <cstdint>
#include <functional>

#include "settings/config.h"
#include "settings/program_options_win32.h"
#include "settings/settings_record.h"
#include "zorvik/open_address_win32.h"
#include "zorvik/tray_icon_win32.h"
#include "support/support_library.h"

// Parts: menu_command_table (which id runs which command), this file.
class MenuCommands {
public:
    // mainWindow: owner of the dialogs and of the support library's windows. settings: the
    // process's record, read again after the options dialog's OK. config: the settings file.
    // support: the support library (SupportLibrary; its commands do nothing when it is missing).
    // tray: the tray icon ("Restore"). optionsChanged: called after the options dialog's OK, to
    // raise the engine's options-changed flag.
    MenuCommands(HWND mainWindow, SettingsRecord& settings, CConfig& config, SupportCommands& support, TrayIcon& tray,
                 std::function<void()> optionsChanged);

    // The game's browser window for a bug report (0 when none is known); none by default.
    void SetGameWindowSource(std::function<std::uintptr_t()> gameWindow) { gameWindow_ = std::move(gameWindow); }
    // The options dialog's button pictures (the main window's 16 x 16 icons 133 and 134).
    void SetOptionsIcons(ProgramOptionsIcons icons) { optionsIcons_ = icons; }
    // How web pages and mail addresses open (the default program by default).
    void SetAddressOpener(AddressOpener opener) { opener_ = std::move(opener); }
    // What "Game pictures..." opens; nothing by default.
    void SetGamePicturesOpener(std::function<void()> open) { gamePictures_ = std::move(open); }
    // What "Statistics..." opens; nothing by default.
    void SetStatisticsOpener(std::function<void()> open) { statistics_ = std::move(open); }
    // Where the dialog templates live (the program by default).
    void SetModule(HINSTANCE module) { module_ = module; }

    // Runs the command with this id; false for an id that neither menu carries.
    bool Execute(int id);

    // The commands one by one.
    void ProgramOptions();
    void About();
    void OpenGamePage();
    void SwitchOwnWindow();
    // The check mark of "Game window of its own" as the settings file says.
    void ShowOwnWindowChoice();
    void BugReport();
    void Restore();
    void Exit();

    // The options dialog or the about box while it is open (null otherwise).
    HWND OpenDialog() const { return openDialog_; }

private:
    bool BringOpenDialogToFront();
    std::uintptr_t Owner() const { return reinterpret_cast<std::uintptr_t>(mainWindow_); }

    HWND mainWindow_;
    SettingsRecord& settings_;
    CConfig& config_;
    SupportCommands& support_;
    TrayIcon& tray_;
    std::function<void()> optionsChanged_;
    std::function<std::uintptr_t()> gameWindow_;
    std::function<void()> gamePictures_;
    std::function<void()> statistics_;
    ProgramOptionsIcons optionsIcons_;
    AddressOpener opener_ = OpenAddress;
    HINSTANCE module_ = nullptr;
    HWND openDialog_ = nullptr;
};
