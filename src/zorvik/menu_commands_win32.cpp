#include "zorvik/menu_commands_win32.h"

#include <string>

#include "window_kit/keep_on_top_win32.h"
#include "platform/browser_launch.h"
#include "resource_ids.h"
#include "settings/load_settings.h"
#include "zorvik/about_dlg_win32.h"
#include "zorvik/menu_command_table.h"
#include "zorvik/program_info.h"

namespace {

// A modal dialog that tells the command object its window as soon as it has one.
template <class Dialog>
class TrackedDialog : public Dialog {
public:
    template <class... Args>
    TrackedDialog(HWND& slot, Args&&... args) : Dialog(std::forward<Args>(args)...), slot_(slot) {}
    ~TrackedDialog() override { slot_ = nullptr; }

protected:
    BOOL OnInitDialog() override {
        slot_ = this->Handle();
        return Dialog::OnInitDialog();
    }

private:
    HWND& slot_;
};

}  // namespace

MenuCommands::MenuCommands(HWND mainWindow, SettingsRecord& settings, CConfig& config, SupportCommands& support,
                           TrayIcon& tray, std::function<void()> optionsChanged)
    : mainWindow_(mainWindow),
      settings_(settings),
      config_(config),
      support_(support),
      tray_(tray),
      optionsChanged_(std::move(optionsChanged)) {}

bool MenuCommands::Execute(int id) {
    const std::optional<menus::Command> command = menus::CommandFor(id);
    if (!command) return false;
    switch (*command) {
        case menus::Command::ProgramOptions: ProgramOptions(); break;
        case menus::Command::GamePictures:
            if (gamePictures_) gamePictures_();
            break;
        case menus::Command::Statistics:
            if (statistics_) statistics_();
            break;
        case menus::Command::RequestAFeature: support_.RequestAFeature(Owner()); break;
        case menus::Command::GamePage: OpenGamePage(); break;
        case menus::Command::OwnWindow: SwitchOwnWindow(); break;
        case menus::Command::About: About(); break;
        case menus::Command::Website: support_.Forum(Owner()); break;
        case menus::Command::Instructions: support_.HelpFile(Owner()); break;
        case menus::Command::BugReport: BugReport(); break;
        case menus::Command::Restore: Restore(); break;
        case menus::Command::Exit: Exit(); break;
    }
    return true;
}

bool MenuCommands::BringOpenDialogToFront() {
    if (!openDialog_ || !IsWindow(openDialog_)) return false;
    SetForegroundWindow(openDialog_);
    return true;
}

void MenuCommands::ProgramOptions() {
    if (BringOpenDialogToFront()) return;
    TrackedDialog<CProgramOptions> dialog(openDialog_, settings_, config_, optionsIcons_, module_);
    if (dialog.DoModal(mainWindow_) != IDOK) return;
    // The file now holds the user's choices; the record follows it, and what takes effect at
    // once (the topmost state) is applied. Everything else is read where it is next used.
    settings_ = LoadSettings(config_);
    KeepOnTop(mainWindow_, settings_.AlwaysOnTop);
    if (optionsChanged_) optionsChanged_();
}

void MenuCommands::About() {
    if (BringOpenDialogToFront()) return;
    TrackedDialog<CAboutDlg> dialog(openDialog_, module_, opener_);
    dialog.DoModal(mainWindow_);
}

void MenuCommands::OpenGamePage() {
    if (opener_) opener_(program_info::kGamePageUrl);
}

void MenuCommands::SwitchOwnWindow() {
    const bool on = config_.GetInt(kOwnWindowSection, "OwnWindow", 0) != 0;
    config_.WriteInt(kOwnWindowSection, "OwnWindow", on ? 0 : 1);
    ShowOwnWindowChoice();
}

void MenuCommands::ShowOwnWindowChoice() {
    const bool on = config_.GetInt(kOwnWindowSection, "OwnWindow", 0) != 0;
    if (const HMENU menu = GetMenu(mainWindow_)) CheckMenuItem(menu, ID_OWN_WINDOW, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void MenuCommands::BugReport() {
    const std::uintptr_t game = gameWindow_ ? gameWindow_() : 0;
    support_.BugReport(Owner(), support_library::kSourceHelpMenu, game, program_info::kVersionText);
}

void MenuCommands::Restore() { tray_.Restore(false); }

void MenuCommands::Exit() { SendMessageA(mainWindow_, WM_CLOSE, 0, 0); }
