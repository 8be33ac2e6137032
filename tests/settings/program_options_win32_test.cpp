// The options dialog on real windows: the settings file "Zorvik.ini" of a fresh folder written by
// OK with all eight keys and read back, Cancel and Default-then-Cancel writing nothing, the rules
// on the real controls, the play and browse buttons, and a picture of the dialog.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "picture/bmp_file.h"
#include "resource_ids.h"
#include "settings/config.h"
#include "settings/load_settings.h"
#include "settings/path_rule.h"
#include "platform/program_location.h"
#include "settings/program_options_win32.h"
#include "zorvik/modal_driver_win32.h"
#include "zorvik/per_monitor_aware_thread_win32.h"
#include "shell/window_test_support_win32.h"
#include "temp_folder.h"
#include "unusual_settings.h"

using namespace win32_test;

namespace {

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
int ComboSelection(HWND dialog) { return static_cast<int>(SendDlgItemMessageA(dialog, IDC_PLAY_TIME, CB_GETCURSEL, 0, 0)); }
int Slider(HWND dialog) { return static_cast<int>(SendDlgItemMessageA(dialog, IDC_PLAY_SPEED, TBM_GETPOS, 0, 0)); }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// The user picks a play time from the list.
void ChoosePlayTime(HWND dialog, int index) {
    HWND combo = GetDlgItem(dialog, IDC_PLAY_TIME);
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PLAY_TIME, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// The user drags the slider to a position.
void MoveSlider(HWND dialog, int position) {
    HWND slider = GetDlgItem(dialog, IDC_PLAY_SPEED);
    SendMessageA(slider, TBM_SETPOS, TRUE, position);
    SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(slider));
}

// What the dialog's controls show, as a settings record.
SettingsRecord ShownSettings(HWND d) {
    SettingsRecord s;
    s.PlaySpeed = Slider(d);
    s.AlwaysHint = Checked(d, IDC_ALWAYS_HINT);
    s.MinimizeToTray = Checked(d, IDC_MINIMIZE_TO_TRAY);
    s.AlwaysOnTop = Checked(d, IDC_ALWAYS_ON_TOP);
    s.AlwaysPlayAgain = Checked(d, IDC_ALWAYS_PLAY_AGAIN);
    s.PlayTime = ComboSelection(d);
    s.PlaySoundOnStart2 = Checked(d, IDC_PLAY_SOUND_ON_START);
    s.SoundFile = ItemText(d, IDC_SOUND_FILE);
    return s;
}

class RecordingSoundPlayer : public SoundPlayer {
public:
    void PlayAsync(const std::string& path) override { played.push_back(path); }
    std::vector<std::string> played;
};

class ProgramOptionsDialog : public ::testing::Test {
protected:
    // Runs the dialog modally; the step works on the open dialog and returns true once it pressed
    // OK or Cancel.
    INT_PTR RunModal(const std::function<bool(HWND dialog, int tick)>& step) {
        CProgramOptions dialog(settings, config);
        ModalDriver driver([&](int tick) { return dialog.Handle() && step(dialog.Handle(), tick); },
                           [&] { PostMessageA(dialog.Handle(), WM_COMMAND, IDCANCEL, 0); });
        const INT_PTR result = dialog.DoModal(nullptr);
        EXPECT_FALSE(driver.timedOut());
        return result;
    }
    std::string FileText() const { return TempFolder::Read(path); }
    bool FileExists() const { return std::filesystem::exists(path); }

    TempFolder folder;
    const std::string path = folder.File("Zorvik.ini");
    CConfig config{path};
    SettingsRecord settings = Unusual();
};

TEST_F(ProgramOptionsDialog, OkWritesAllEightKeysInOrderAndTheyReadBack) {
    ASSERT_FALSE(FileExists());
    SettingsRecord shownAtOpen;
    const INT_PTR result = RunModal([&](HWND d, int) {
        shownAtOpen = ShownSettings(d);
        // Every field changes: the text first, while the edit box is still enabled.
        SetDlgItemTextA(d, IDC_SOUND_FILE, "D:\\other sounds\\chime.wav");
        ClickButton(d, IDC_PLAY_SOUND_ON_START);  // off
        ClickButton(d, IDC_ALWAYS_HINT);          // on
        ClickButton(d, IDC_MINIMIZE_TO_TRAY);     // off
        ClickButton(d, IDC_ALWAYS_ON_TOP);        // on
        ClickButton(d, IDC_ALWAYS_PLAY_AGAIN);    // off: "Never Stop"
        MoveSlider(d, 10);
        ClickButton(d, IDOK);
        return true;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shownAtOpen, Unusual()) << "the dialog opens with the record's values";
    EXPECT_EQ(settings, Unusual()) << "the dialog writes the file, not the record";

    SettingsRecord expected;
    expected.PlaySpeed = 10;
    expected.AlwaysHint = true;
    expected.MinimizeToTray = false;
    expected.AlwaysOnTop = true;
    expected.AlwaysPlayAgain = false;
    expected.PlayTime = 6;
    expected.PlaySoundOnStart2 = false;
    expected.SoundFile = "D:\\other sounds\\chime.wav";
    EXPECT_EQ(LoadSettings(config), expected);

    // The missing file was made with the four sections and eight keys in the file's order.
    const std::string text = FileText();
    size_t at = 0;
    for (const char* line : {"[SPEED]", "PlaySpeed:=10", "[GENERAL]", "AlwaysHint:=1", "MinimizeToTray:=0",
                             "AlwaysOnTop:=1", "[AUTO-PLAY]", "AlwaysPlayAgain:=0", "PlayTime:=6", "[SOUND]",
                             "PlaySoundOnStart2:=0", "SoundFile:=D:\\other sounds\\chime.wav"}) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " after offset " << at << " in\n" << text;
        at = found;
    }

    // Opened again on what was saved, the dialog shows it, and OK unchanged writes the same file.
    settings = LoadSettings(config);
    SettingsRecord shownAgain;
    EXPECT_EQ(RunModal([&](HWND d, int) {
                  shownAgain = ShownSettings(d);
                  ClickButton(d, IDOK);
                  return true;
              }),
              IDOK);
    EXPECT_EQ(shownAgain, expected);
    EXPECT_EQ(FileText(), text);
}

// A dialog window of this thread owned by `owner` (a message box it shows), or null.
BOOL CALLBACK FindOwnedDialog(HWND w, LPARAM found) {
    auto& [owner, box] = *reinterpret_cast<std::pair<HWND, HWND>*>(found);
    char name[16] = {};
    GetClassNameA(w, name, sizeof name);
    if (std::string(name) == "#32770" && GetWindow(w, GW_OWNER) == owner) box = w;
    return TRUE;
}

HWND OwnedDialog(HWND owner) {
    std::pair<HWND, HWND> ownerAndBox{owner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindOwnedDialog, reinterpret_cast<LPARAM>(&ownerAndBox));
    return ownerAndBox.second;
}

// The settings are read back from the file after OK, so a save that fails would drop the
// player's choices without a word: the dialog says so, in a message box it owns, and stays open.
TEST_F(ProgramOptionsDialog, ASaveThatFailsIsReportedAndTheDialogStaysOpen) {
    std::filesystem::create_directory(path);  // a folder where the file should be: no write succeeds
    std::string warning;
    bool openAfterWarning = false;
    const INT_PTR result = RunModal([&](HWND d, int tick) {
        if (tick == 1) {
            PostMessageA(d, WM_COMMAND, IDOK, 0);
            return false;
        }
        if (warning.empty()) {
            // The message box: a dialog window of this thread owned by the options dialog.
            HWND box = OwnedDialog(d);
            if (!box) return false;
            for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                char text[512] = {};
                GetWindowTextA(child, text, sizeof text);
                if (std::string(text).find("could not be saved") != std::string::npos) warning = text;
            }
            if (warning.empty()) warning = "(a box without the words)";
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            return false;
        }
        openAfterWarning = IsWindow(d) && IsWindowVisible(d);
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_NE(warning.find("could not be saved to " + path), std::string::npos) << warning;
    EXPECT_TRUE(openAfterWarning);
}

TEST_F(ProgramOptionsDialog, CancelWritesNothing) {
    EXPECT_EQ(RunModal([&](HWND d, int) {
                  ClickButton(d, IDC_ALWAYS_HINT);
                  ChoosePlayTime(d, 0);
                  MoveSlider(d, 1);
                  ClickButton(d, IDCANCEL);
                  return true;
              }),
              IDCANCEL);
    EXPECT_FALSE(FileExists()) << "a missing file stays missing";
    EXPECT_EQ(settings, Unusual());

    folder.Write("Zorvik.ini", "[SPEED]\r\nPlaySpeed:=4\r\n");
    EXPECT_EQ(RunModal([&](HWND d, int) {
                  ClickButton(d, IDC_ALWAYS_ON_TOP);
                  PostMessageA(d, WM_KEYDOWN, VK_ESCAPE, 0);  // Esc cancels as well
                  return true;
              }),
              IDCANCEL);
    EXPECT_EQ(FileText(), "[SPEED]\r\nPlaySpeed:=4\r\n");
}

TEST_F(ProgramOptionsDialog, DefaultThenCancelChangesNothing) {
    {
        CConfig writer(path);
        SaveSettings(Unusual(), writer);
    }
    const std::string before = FileText();
    SettingsRecord shownAfterDefault;
    bool soundEnabled = true;
    std::string caption;
    EXPECT_EQ(RunModal([&](HWND d, int) {
                  ClickButton(d, IDC_DEFAULTS);
                  shownAfterDefault = ShownSettings(d);
                  soundEnabled = Enabled(d, IDC_SOUND_FILE) || Enabled(d, IDC_PLAY_SOUND) || Enabled(d, IDC_BROWSE_SOUND);
                  caption = ItemText(d, IDC_SPEED_GROUP);
                  ClickButton(d, IDCANCEL);
                  return true;
              }),
              IDCANCEL);
    EXPECT_EQ(shownAfterDefault, SettingsRecord{}) << "Default shows the file's defaults";
    EXPECT_FALSE(soundEnabled) << "the sound rule ran";
    EXPECT_EQ(caption, "Play Speed        2  ");
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(settings, Unusual());
}

// The rules, on a dialog made without a modal loop.
class ProgramOptionsControls : public ProgramOptionsDialog {
protected:
    HWND Open() {
        dialog_.SetSoundPlayer(player);
        dialog_.SetFileChooser([this](HWND) { return chosen; });
        EXPECT_TRUE(dialog_.Create(nullptr));
        return dialog_.Handle();
    }
    RecordingSoundPlayer player;
    std::optional<std::string> chosen;
    CProgramOptions dialog_{settings, config};
};

TEST_F(ProgramOptionsControls, ReplayRule) {
    HWND d = Open();
    ASSERT_EQ(ComboSelection(d), 3) << "8 hour";
    ClickButton(d, IDC_ALWAYS_PLAY_AGAIN);
    EXPECT_FALSE(Checked(d, IDC_ALWAYS_PLAY_AGAIN));
    EXPECT_FALSE(Enabled(d, IDC_PLAY_TIME));
    EXPECT_EQ(ComboSelection(d), 6) << "Never Stop";
    ClickButton(d, IDC_ALWAYS_PLAY_AGAIN);
    EXPECT_TRUE(Enabled(d, IDC_PLAY_TIME));
    EXPECT_EQ(ComboSelection(d), 6) << "ticking again keeps Never Stop";

    ClickButton(d, IDC_ALWAYS_PLAY_AGAIN);
    ChoosePlayTime(d, 1);  // "2 hour" while unticked
    EXPECT_TRUE(Checked(d, IDC_ALWAYS_PLAY_AGAIN));
    EXPECT_TRUE(Enabled(d, IDC_PLAY_TIME));
    EXPECT_EQ(ComboSelection(d), 1);
}

TEST_F(ProgramOptionsControls, SoundRuleSliderCaptionAndIcons) {
    HWND d = Open();
    EXPECT_TRUE(Enabled(d, IDC_SOUND_FILE));
    ClickButton(d, IDC_PLAY_SOUND_ON_START);
    for (int id : {IDC_SOUND_FILE, IDC_PLAY_SOUND, IDC_BROWSE_SOUND}) EXPECT_FALSE(Enabled(d, id)) << id;
    EXPECT_EQ(ItemText(d, IDC_SOUND_FILE), "C:\\sounds\\bell.wav") << "the text stays";
    ClickButton(d, IDC_PLAY_SOUND_ON_START);
    for (int id : {IDC_SOUND_FILE, IDC_PLAY_SOUND, IDC_BROWSE_SOUND}) EXPECT_TRUE(Enabled(d, id)) << id;

    EXPECT_EQ(ItemText(d, IDC_SPEED_GROUP), "Play Speed        7  ");
    EXPECT_EQ(SendDlgItemMessageA(d, IDC_PLAY_SPEED, TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessageA(d, IDC_PLAY_SPEED, TBM_GETRANGEMAX, 0, 0), 10);
    EXPECT_EQ(SendDlgItemMessageA(d, IDC_PLAY_SPEED, TBM_GETNUMTICS, 0, 0), 10) << "a tick at every step";
    MoveSlider(d, 10);
    EXPECT_EQ(ItemText(d, IDC_SPEED_GROUP), "Play Speed        10  ");

    EXPECT_NE(SendDlgItemMessageA(d, IDC_PLAY_SOUND, BM_GETIMAGE, IMAGE_ICON, 0), 0);
    EXPECT_NE(SendDlgItemMessageA(d, IDC_BROWSE_SOUND, BM_GETIMAGE, IMAGE_ICON, 0), 0);
    std::vector<std::string> labels;
    for (int i = 0; i < SendDlgItemMessageA(d, IDC_PLAY_TIME, CB_GETCOUNT, 0, 0); ++i) {
        char label[32] = {};
        SendDlgItemMessageA(d, IDC_PLAY_TIME, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(label));
        labels.push_back(label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"}));
}

TEST_F(ProgramOptionsControls, PlayAndBrowseButtons) {
    HWND d = Open();
    SetDlgItemTextA(d, IDC_SOUND_FILE, "Zorvik.wav");
    ClickButton(d, IDC_PLAY_SOUND);
    ASSERT_EQ(player.played.size(), 1u) << "the typed text plays, saved or not";
    EXPECT_EQ(player.played[0], ResolvePath(ProgramFolder(), "Zorvik.wav"));
    SetDlgItemTextA(d, IDC_SOUND_FILE, "");
    ClickButton(d, IDC_PLAY_SOUND);
    EXPECT_EQ(player.played.size(), 1u) << "an empty text plays nothing";

    chosen = "C:\\chosen\\gong.wav";
    ClickButton(d, IDC_BROWSE_SOUND);
    EXPECT_EQ(ItemText(d, IDC_SOUND_FILE), "C:\\chosen\\gong.wav");
    chosen.reset();  // the user cancels the file dialog
    ClickButton(d, IDC_BROWSE_SOUND);
    EXPECT_EQ(ItemText(d, IDC_SOUND_FILE), "C:\\chosen\\gong.wav");
    ClickButton(d, IDOK);
    EXPECT_EQ(LoadSettings(config).SoundFile, "C:\\chosen\\gong.wav");
}

TEST_F(ProgramOptionsControls, OutOfRangeRecordRepairsSpeedAndSavesNoPlayTimeAsMinusOne) {
    settings.PlaySpeed = 0;
    settings.PlayTime = 9;
    HWND d = Open();
    EXPECT_EQ(settings.PlaySpeed, 2) << "repaired in the record itself";
    EXPECT_EQ(Slider(d), 2);
    EXPECT_EQ(ComboSelection(d), -1) << "no item for an index outside the list";
    ClickButton(d, IDOK);
    EXPECT_EQ(dialog_.Result(), IDOK);
    CConfig reader(path);
    EXPECT_EQ(reader.GetInt("AUTO-PLAY", "PlayTime:", 6), -1);
}

// A picture of the dialog for a person to look at, when TAVRO_SCREENSHOT_DIR names a folder.
TEST(MenusScreenshots, OptionsDialog) {
    const char* dir = std::getenv("TAVRO_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "TAVRO_SCREENSHOT_DIR is not set";
    TempFolder folder;
    CConfig config(folder.File("Zorvik.ini"));
    SettingsRecord settings = Unusual();
    // Made as the program makes it, per-monitor aware: at the display's own scale.
    const PerMonitorAwareThread awareness;
    CProgramOptions dialog(settings, config);
    std::vector<std::string> faults;
    const ImageBuffer shot = ScreenshotOfModal(dialog, IDCANCEL, &faults);
    ASSERT_FALSE(shot.Empty());
    EXPECT_TRUE(faults.empty()) << FaultList(faults);
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(WriteBmpFile((std::filesystem::path(dir) / "options_dialog.bmp").string(), shot));
}

}  // namespace
