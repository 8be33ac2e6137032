// The menus' commands on real windows: the options dialog (OK reads the settings again, applies
// the topmost state and reports the change; Cancel changes nothing), the about box, the game's
// page, the support library's four commands, "Restore" and "Exit"; a second options dialog or
// about box is never opened while one is; and menus 129 and 137 as the resources carry them.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource_ids.h"
#include "settings/load_settings.h"
#include "zorvik/menu_commands_win32.h"
#include "zorvik/modal_driver_win32.h"
#include "zorvik/program_info.h"
#include "zorvik/recording_window_win32.h"
#include "shell/window_test_support_win32.h"
#include "temp_folder.h"

using namespace win32_test;

namespace {

class RecordingSupport : public SupportCommands {
public:
    void RequestAFeature(std::uintptr_t owner) override { calls.push_back("RequestAFeature " + Name(owner)); }
    void Forum(std::uintptr_t owner) override { calls.push_back("Forum " + Name(owner)); }
    void HelpFile(std::uintptr_t owner) override { calls.push_back("HelpFile " + Name(owner)); }
    void BugReport(std::uintptr_t owner, const std::string& source, std::uintptr_t game,
                   const std::string& version) override {
        calls.push_back("BugReport " + Name(owner) + " " + source + " " + Name(game) + " " + version);
    }
    std::string Name(std::uintptr_t window) const {
        if (window == 0) return "none";
        return window == mainWindow ? "main" : (window == gameWindow ? "game" : "other");
    }
    std::uintptr_t mainWindow = 0;
    std::uintptr_t gameWindow = 0;
    std::vector<std::string> calls;
};

bool Topmost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

class MenuCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShowWindow(window.hwnd(), SW_SHOW);
        support.mainWindow = reinterpret_cast<std::uintptr_t>(window.hwnd());
        support.gameWindow = 0x1234560;
        commands.SetAddressOpener([this](const std::string& address) { opened.push_back(address); });
    }
    void TearDown() override {
        NOTIFYICONDATAA data = tray.Record();
        Shell_NotifyIconA(NIM_DELETE, &data);
    }
    // Runs a command that opens a dialog with this title; the step works on it and returns true
    // once it closed it.
    void RunWithDialog(int id, const char* title, const std::function<bool(HWND dialog)>& step) {
        ModalDriver driver(
            [&](int) {
                HWND dialog = FindThreadDialog(title);
                return dialog && step(dialog);
            },
            [&] {
                if (HWND dialog = FindThreadDialog(title)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            });
        EXPECT_TRUE(commands.Execute(id));
        EXPECT_FALSE(driver.timedOut()) << title;
        EXPECT_TRUE(driver.finished()) << title;
    }

    RecordingWindow window;
    TempFolder folder;
    CConfig config{folder.File("Zorvik.ini")};
    SettingsRecord settings;
    RecordingSupport support;
    TrayIcon tray{MakeTrayRecord(window.hwnd(), LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME)))};
    int optionsChanged = 0;
    std::vector<std::string> opened;
    MenuCommands commands{window.hwnd(), settings, config, support, tray, [this] { ++optionsChanged; }};
};

TEST_F(MenuCommandsTest, OptionsOkReloadsAppliesTopmostAndReportsTheChange) {
    for (int id : {ID_PROGRAM_OPTIONS, ID_TRAY_OPTIONS}) {
        const bool onTopBefore = settings.AlwaysOnTop;
        SetWindowPos(window.hwnd(), onTopBefore ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ASSERT_EQ(Topmost(window.hwnd()), onTopBefore);
        const int changesBefore = optionsChanged;
        HWND owner = nullptr;
        RunWithDialog(id, "Program options", [&](HWND dialog) {
            owner = GetWindow(dialog, GW_OWNER);
            ClickButton(dialog, IDC_ALWAYS_ON_TOP);
            ClickButton(dialog, IDC_ALWAYS_HINT);
            ClickButton(dialog, IDOK);
            return true;
        });
        EXPECT_EQ(owner, window.hwnd()) << id;
        EXPECT_EQ(optionsChanged, changesBefore + 1) << id;
        EXPECT_EQ(settings.AlwaysOnTop, !onTopBefore) << "the record is read again from the file";
        EXPECT_EQ(Topmost(window.hwnd()), !onTopBefore) << "the topmost state applies at once";
        EXPECT_EQ(settings, LoadSettings(config));
    }
}

TEST_F(MenuCommandsTest, OptionsCancelChangesNothing) {
    SetWindowPos(window.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RunWithDialog(ID_PROGRAM_OPTIONS, "Program options", [&](HWND dialog) {
        ClickButton(dialog, IDC_ALWAYS_ON_TOP);
        ClickButton(dialog, IDCANCEL);
        return true;
    });
    EXPECT_EQ(optionsChanged, 0);
    EXPECT_EQ(settings, SettingsRecord{});
    EXPECT_TRUE(Topmost(window.hwnd()));
    EXPECT_FALSE(std::filesystem::exists(config.Path()));
}

TEST_F(MenuCommandsTest, AboutBoxOpensAndCloses) {
    int closes = 0;
    RunWithDialog(ID_ABOUT, "About Flerin Tavro", [&](HWND dialog) {
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), window.hwnd());
        EXPECT_EQ(commands.OpenDialog(), dialog);
        ClickButton(dialog, IDOK);
        ++closes;
        return true;
    });
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(FindThreadDialog("About Flerin Tavro"), nullptr);
}

TEST_F(MenuCommandsTest, NoSecondDialogWhileOneIsOpen) {
    int optionsDialogs = -1;
    int aboutBoxes = -1;
    RunWithDialog(ID_ABOUT, "About Flerin Tavro", [&](HWND about) {
        // The tray menu still works while the main window is disabled by the about box.
        EXPECT_TRUE(commands.Execute(ID_TRAY_OPTIONS));
        EXPECT_TRUE(commands.Execute(ID_ABOUT));
        optionsDialogs = FindThreadDialog("Program options") ? 1 : 0;
        aboutBoxes = CountThreadWindows("About Flerin Tavro");
        ClickButton(about, IDOK);
        return true;
    });
    EXPECT_EQ(optionsDialogs, 0);
    EXPECT_EQ(aboutBoxes, 1);
    EXPECT_EQ(commands.OpenDialog(), nullptr);
}

TEST_F(MenuCommandsTest, SupportLibraryCommands) {
    for (int id : {ID_REQUEST_FEATURE, ID_WEBSITE, ID_INSTRUCTIONS, ID_BUG_REPORT}) EXPECT_TRUE(commands.Execute(id));
    commands.SetGameWindowSource([this] { return support.gameWindow; });
    EXPECT_TRUE(commands.Execute(ID_BUG_REPORT));
    const std::string version = program_info::kVersionText;
    EXPECT_EQ(support.calls, (std::vector<std::string>{
                                 "RequestAFeature main",
                                 "Forum main",
                                 "HelpFile main",
                                 "BugReport main hlpmenu none " + version,  // no game window known
                                 "BugReport main hlpmenu game " + version,
                             }));
}

TEST_F(MenuCommandsTest, MissingSupportLibraryDoesNothing) {
    SupportLibrary missing;  // nothing loaded
    MenuCommands withoutLibrary(window.hwnd(), settings, config, missing, tray, [] {});
    for (int id : {ID_REQUEST_FEATURE, ID_WEBSITE, ID_INSTRUCTIONS, ID_BUG_REPORT}) {
        EXPECT_TRUE(withoutLibrary.Execute(id));
    }
}

TEST_F(MenuCommandsTest, GamePageRestoreExitAndUnknownIds) {
    EXPECT_TRUE(commands.Execute(ID_ROOM_VANTA));
    EXPECT_EQ(opened, (std::vector<std::string>{program_info::kGamePageUrl}));

    ASSERT_TRUE(tray.HideToTray());
    EXPECT_TRUE(commands.Execute(ID_TRAY_RESTORE));
    EXPECT_TRUE(IsWindowVisible(window.hwnd()));
    EXPECT_FALSE(tray.IsInTray());

    EXPECT_TRUE(commands.Execute(ID_APP_EXIT));
    EXPECT_EQ(window.closes, 1) << "Exit closes the main window";

    for (int id : {0, IDOK, IDC_AUTOPLAY, 32770}) EXPECT_FALSE(commands.Execute(id)) << id;
    EXPECT_EQ(window.closes, 1);
    EXPECT_TRUE(support.calls.empty());
}

// The menus as the resources carry them.
struct MenuItem {
    std::string text;
    int id;  // 0: separator; -1: a pop-up
    bool operator==(const MenuItem&) const = default;
};

std::vector<MenuItem> Items(HMENU menu) {
    std::vector<MenuItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[64] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
        const MenuItem item{text, GetSubMenu(menu, i) ? -1 : static_cast<int>(GetMenuItemID(menu, i))};
        if (item.id != 0) {  // separators are never enabled
            const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            EXPECT_EQ(state & (MF_GRAYED | MF_DISABLED), 0u) << text << ": every item is enabled";
        }
        items.push_back(item);
    }
    return items;
}

TEST_F(MenuCommandsTest, GameWindowOfItsOwnSwitchesTheSettingForTheNextStart) {
    EXPECT_EQ(config.GetInt("OWN-WINDOW", "OwnWindow", 0), 0);
    EXPECT_TRUE(commands.Execute(ID_OWN_WINDOW));
    EXPECT_EQ(config.GetInt("OWN-WINDOW", "OwnWindow", 0), 1);
    EXPECT_TRUE(commands.Execute(ID_OWN_WINDOW));
    EXPECT_EQ(config.GetInt("OWN-WINDOW", "OwnWindow", 0), 0);
    EXPECT_EQ(optionsChanged, 0) << "nothing of this run changes";
}

TEST(MenuResources, MenuBarAndTrayMenu) {
    const UniqueMenu bar(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAIN_MENU)));
    ASSERT_NE(bar.get(), nullptr);
    EXPECT_EQ(Items(bar.get()), (std::vector<MenuItem>{{"Options", -1}, {"Rooms", -1}, {"Help", -1}}));
    EXPECT_EQ(Items(GetSubMenu(bar.get(), 0)),
              (std::vector<MenuItem>{{"Program options", 32771},
                                     {"Game pictures...", 32792},
                                     {"Statistics...", 32794},
                                     {"Game window of its own (from the next start)", 32796},
                                     {"", 0},
                                     {"Request a feature", 32772}}));
    EXPECT_EQ(Items(GetSubMenu(bar.get(), 1)), (std::vector<MenuItem>{{"Vanta", 32778}}));
    EXPECT_EQ(Items(GetSubMenu(bar.get(), 2)),
              (std::vector<MenuItem>{{"About Flerin Tavro", 32774}, {"", 0}, {"Website", 32775}, {"Instructions", 32781},
                                     {"", 0}, {"&Submit a bug report", 32777}}));

    const UniqueMenu trayMenu(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_TRAY_MENU)));
    ASSERT_NE(trayMenu.get(), nullptr);
    EXPECT_EQ(Items(trayMenu.get()), (std::vector<MenuItem>{{"POPUP", -1}}));
    EXPECT_EQ(Items(GetSubMenu(trayMenu.get(), 0)),
              (std::vector<MenuItem>{{"Restore", 32789}, {"", 0}, {"Options", 32791}, {"Game pictures...", 32793},
                                     {"Statistics...", 32795}, {"", 0}, {"Exit", 57665}}));
}

}  // namespace
