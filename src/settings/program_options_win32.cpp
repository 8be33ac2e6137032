#include "settings/program_options_win32.h"

#include <commctrl.h>
#include <commdlg.h>

#include <vector>

#include "platform/program_location.h"
#include "resource_ids.h"
#include "window_kit/window_dpi_win32.h"

std::optional<std::string> ChooseSoundFile(HWND owner) {
    std::vector<char> file(MAX_PATH, '\0');
    lstrcpynA(file.data(), "*.wav", static_cast<int>(file.size()));
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrDefExt = "wav";
    // OFN_NOCHANGEDIR: browsing must not move the process's current directory to wherever the
    // user looked for a sound.
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameA(&dialog)) return std::nullopt;
    return std::string(file.data());
}

const MessageEntry<CProgramOptions> CProgramOptions::kMessages[7] = {
    OnCommand(IDC_PLAY_SOUND_ON_START, &CProgramOptions::OnSoundTicked),
    OnCommand(IDC_ALWAYS_PLAY_AGAIN, &CProgramOptions::OnReplayTicked),
    OnCommandCode(IDC_PLAY_TIME, CBN_SELCHANGE, &CProgramOptions::OnPlayTimeChosen),
    OnCommand(IDC_PLAY_SOUND, &CProgramOptions::OnPlaySound),
    OnCommand(IDC_BROWSE_SOUND, &CProgramOptions::OnBrowse),
    OnCommand(IDC_DEFAULTS, &CProgramOptions::OnDefaults),
    OnMessage(WM_HSCROLL, &CProgramOptions::OnHorizontalScroll),
};

CProgramOptions::CProgramOptions(SettingsRecord& settings, CConfig& config, ProgramOptionsIcons icons,
                                 HINSTANCE module)
    : DialogWindow(IDD_PROGRAM_OPTIONS, module), settings_(settings), config_(config), icons_(icons) {
    // The slider is a common control: its class must be registered before the template is made.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

MessageResult CProgramOptions::HandleMessage(UINT message, WPARAM w, LPARAM l) {
    if (const MessageResult r = DispatchMessageMap(*this, kMessages, message, w, l); r.handled) return r;
    return DialogWindow::HandleMessage(message, w, l);
}

void CProgramOptions::DoDataExchange(DataExchange& exchange) {
    exchange.CheckBox(IDC_ALWAYS_ON_TOP, model_.alwaysOnTop);
    exchange.CheckBox(IDC_ALWAYS_HINT, model_.alwaysHint);
    exchange.CheckBox(IDC_MINIMIZE_TO_TRAY, model_.minimizeToTray);
    exchange.CheckBox(IDC_ALWAYS_PLAY_AGAIN, model_.alwaysPlayAgain);
    exchange.CheckBox(IDC_PLAY_SOUND_ON_START, model_.playSoundOnStart);
    exchange.EditText(IDC_SOUND_FILE, model_.soundFile);
    // The slider and the combo box are read and set directly (ShowModel, OnOK).
}

BOOL CProgramOptions::OnInitDialog() {
    HWND slider = Item(IDC_PLAY_SPEED);
    SendMessageA(slider, TBM_SETRANGE, TRUE, MAKELPARAM(kPlaySpeedSliderMin, kPlaySpeedSliderMax));
    SendMessageA(slider, TBM_SETTICFREQ, 1, 0);

    // Icons of its own when nobody gave it any: 16 x 16 times the display's scale.
    const int iconSize = MulDiv(16, WindowDpiOf(Handle()), USER_DEFAULT_SCREEN_DPI);
    if (!icons_.playSound)
        icons_.playSound = (ownPlayIcon_ = LoadIconResource(Module(), IDI_PLAY_SOUND, iconSize, iconSize)).get();
    if (!icons_.browse)
        icons_.browse = (ownBrowseIcon_ = LoadIconResource(Module(), IDI_BROWSE, iconSize, iconSize)).get();
    SendDlgItemMessageA(Handle(), IDC_PLAY_SOUND, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icons_.playSound));
    SendDlgItemMessageA(Handle(), IDC_BROWSE_SOUND, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icons_.browse));

    HWND combo = Item(IDC_PLAY_TIME);
    for (int i = 0; i < kPlayTimeCount; ++i) {
        const std::string label = PlayTimeLabel(i);
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    }

    model_ = ProgramOptionsModel::Open(settings_);
    ShowModel();
    return TRUE;
}

void CProgramOptions::ShowModel() {
    // An index outside the list clears the selection, which is how "no play time" shows.
    SendDlgItemMessageA(Handle(), IDC_PLAY_TIME, CB_SETCURSEL, static_cast<WPARAM>(model_.playTime), 0);
    SendDlgItemMessageA(Handle(), IDC_PLAY_SPEED, TBM_SETPOS, TRUE, model_.playSpeed);
    ShowSpeedCaption(model_.playSpeed);
    UpdateData(false);
    ApplyEnabledStates();
}

void CProgramOptions::ApplyEnabledStates() {
    const BOOL sound = model_.SoundControlsEnabled() ? TRUE : FALSE;
    EnableWindow(Item(IDC_SOUND_FILE), sound);
    EnableWindow(Item(IDC_PLAY_SOUND), sound);
    EnableWindow(Item(IDC_BROWSE_SOUND), sound);
    EnableWindow(Item(IDC_PLAY_TIME), model_.PlayTimeEnabled() ? TRUE : FALSE);
}

void CProgramOptions::ShowSpeedCaption(int position) {
    SetDlgItemTextA(Handle(), IDC_SPEED_GROUP, SpeedCaption(position).c_str());
}

int CProgramOptions::SliderPosition() const {
    return static_cast<int>(SendDlgItemMessageA(Handle(), IDC_PLAY_SPEED, TBM_GETPOS, 0, 0));
}

void CProgramOptions::OnSoundTicked() {
    UpdateData(true);
    ApplyEnabledStates();
}

void CProgramOptions::OnReplayTicked() {
    const bool wasTicked = model_.alwaysPlayAgain != 0;
    UpdateData(true);
    model_.playTime = static_cast<int>(SendDlgItemMessageA(Handle(), IDC_PLAY_TIME, CB_GETCURSEL, 0, 0));
    model_.ApplyReplayRule(wasTicked);
    SendDlgItemMessageA(Handle(), IDC_PLAY_TIME, CB_SETCURSEL, static_cast<WPARAM>(model_.playTime), 0);
    ApplyEnabledStates();
}

void CProgramOptions::OnPlayTimeChosen() {
    UpdateData(true);
    model_.ChoosePlayTime(static_cast<int>(SendDlgItemMessageA(Handle(), IDC_PLAY_TIME, CB_GETCURSEL, 0, 0)));
    UpdateData(false);
    ApplyEnabledStates();
}

MessageResult CProgramOptions::OnHorizontalScroll(WPARAM, LPARAM) {
    ShowSpeedCaption(SliderPosition());
    return NotHandled();
}

void CProgramOptions::OnPlaySound() {
    UpdateData(true);
    // The text as typed, saved or not.
    if (const auto path = model_.SoundToPlay(ProgramFolder())) player_->PlayAsync(*path);
}

void CProgramOptions::OnBrowse() {
    if (!chooser_) return;
    const std::optional<std::string> chosen = chooser_(Handle());
    if (!chosen) return;
    model_.soundFile = *chosen;
    SetDlgItemTextA(Handle(), IDC_SOUND_FILE, model_.soundFile.c_str());
}

void CProgramOptions::OnDefaults() {
    model_.RestoreDefaults();
    ShowModel();
}

void CProgramOptions::OnOK() {
    UpdateData(true);
    model_.playSpeed = SliderPosition();
    model_.playTime = static_cast<int>(SendDlgItemMessageA(Handle(), IDC_PLAY_TIME, CB_GETCURSEL, 0, 0));
    // The settings are read back from the file after OK: a save that failed would drop the
    // player's choices without a word, so the dialog says so and stays open (retry or Cancel).
    if (!SaveProgramOptions(model_, config_)) {
        const std::string text = "The settings could not be saved to " + config_.Path() +
                                 ".\n\nMake the file or its folder writable and press OK again, or press Cancel.";
        MessageBoxA(Handle(), text.c_str(), "Program options", MB_OK | MB_ICONWARNING);
        return;
    }
    EndDialog(IDOK);
}
