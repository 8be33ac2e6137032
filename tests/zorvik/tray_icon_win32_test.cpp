// The tray icon on real windows: the record of start-up, hiding to the tray (window hidden, icon
// added, once), a notification for another icon ignored, double-click and "Restore" bringing the
// window back and removing the icon, the tray menu on a right-click, and the icon leaving with the
// object. Whether an icon is in the tray is read from the system: NIM_MODIFY succeeds only for an
// icon that is there.

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "resource_ids.h"
#include "zorvik/modal_driver_win32.h"
#include "zorvik/recording_window_win32.h"
#include "zorvik/tray_icon_win32.h"
#include "shell/window_test_support_win32.h"

using namespace win32_test;

namespace {

class TrayIconTest : public ::testing::Test {
protected:
    // One main window for the whole suite: under wine without a window manager every hide and
    // every destroy of a shown window waits some two seconds for the X server.
    static void SetUpTestSuite() { shared_ = new RecordingWindow(); }
    static void TearDownTestSuite() {
        delete shared_;
        shared_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(window.hwnd(), nullptr);
        window.closes = window.nulls = 0;
        window.commands.clear();
        window.menus.clear();
        ShowWindow(window.hwnd(), SW_SHOWNORMAL);
        PumpFor(std::chrono::milliseconds(30));
    }
    void TearDown() override {
        // Nothing of ours stays in the tray, whatever a test did.
        NOTIFYICONDATAA data = record;
        Shell_NotifyIconA(NIM_DELETE, &data);
    }
    // True when the system has the icon: it can only change an icon that is there.
    bool SystemHasIcon() const {
        NOTIFYICONDATAA data = record;
        data.uFlags = NIF_TIP;
        return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
    }
    bool Visible() const { return IsWindowVisible(window.hwnd()) != FALSE; }

    static inline RecordingWindow* shared_ = nullptr;
    RecordingWindow& window = *shared_;
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    NOTIFYICONDATAA record = MakeTrayRecord(window.hwnd(), icon);
};

TEST_F(TrayIconTest, RecordOfStartUp) {
    EXPECT_EQ(record.cbSize, sizeof(NOTIFYICONDATAA)) << "from the structure, not a fixed 508";
    EXPECT_EQ(record.hWnd, window.hwnd());
    EXPECT_EQ(record.uID, 1u);
    EXPECT_EQ(record.uCallbackMessage, static_cast<UINT>(WM_USER + 25));
    EXPECT_EQ(record.hIcon, icon);
    EXPECT_STREQ(record.szTip, "Flerin Tavro");
    EXPECT_EQ(record.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));

    NOTIFYICONDATAA fixedSize = record;
    fixedSize.cbSize = 508;
    const TrayIcon tray(fixedSize);
    EXPECT_EQ(tray.Record().cbSize, sizeof(NOTIFYICONDATAA)) << "the icon's own record is always sized by the structure";
}

TEST_F(TrayIconTest, TheSystemTellsWhetherAnIconIsThere) {
    // The test's way of looking, checked once: absent, added, removed.
    ASSERT_FALSE(SystemHasIcon());
    NOTIFYICONDATAA data = record;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &data));
    EXPECT_TRUE(SystemHasIcon());
    EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &data)) << "the system refuses the same icon twice";
    EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data));
    EXPECT_FALSE(SystemHasIcon());
}

TEST_F(TrayIconTest, HideToTrayHidesTheWindowAndAddsTheIconOnce) {
    TrayIcon tray(record);
    ASSERT_TRUE(Visible());
    EXPECT_TRUE(tray.HideToTray());
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(tray.IsInTray());
    EXPECT_TRUE(SystemHasIcon());

    EXPECT_TRUE(tray.HideToTray()) << "a second hide changes nothing";
    EXPECT_TRUE(tray.Add());
    tray.Remove();
    EXPECT_FALSE(SystemHasIcon()) << "one removal takes the only icon";
    EXPECT_FALSE(tray.IsInTray());
    tray.Remove();  // harmless when it is not there
}

TEST_F(TrayIconTest, AnIconOfOursLeftInTheTrayIsTakenOverNotDoubled) {
    NOTIFYICONDATAA data = record;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &data));
    TrayIcon tray(record);
    EXPECT_TRUE(tray.Add());
    EXPECT_TRUE(tray.IsInTray());
    tray.Remove();
    EXPECT_FALSE(SystemHasIcon());
}

TEST_F(TrayIconTest, NotificationOfAnotherIconIsIgnored) {
    TrayIcon tray(record);
    ASSERT_TRUE(tray.HideToTray());
    ModalDriver safety([](int) { return false; }, [] { EndMenu(); }, 25, 40);  // would close a menu
    for (intptr_t mouse : {WM_LBUTTONDBLCLK, WM_RBUTTONUP, WM_CONTEXTMENU}) {
        EXPECT_EQ(tray.OnNotify(2, mouse), 0);
        EXPECT_EQ(tray.OnNotify(0, mouse), 0);
    }
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(tray.IsInTray());
    EXPECT_TRUE(SystemHasIcon());
    EXPECT_TRUE(window.menus.empty()) << "no menu for another icon";
    EXPECT_EQ(window.nulls, 0);
}

TEST_F(TrayIconTest, OtherMouseMessagesOfOurIconDoNothing) {
    TrayIcon tray(record);
    ASSERT_TRUE(tray.HideToTray());
    ModalDriver safety([](int) { return false; }, [] { EndMenu(); }, 25, 40);  // would close a menu
    for (intptr_t mouse : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}) {
        EXPECT_EQ(tray.OnNotify(1, mouse), 0);
    }
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(SystemHasIcon());
    EXPECT_TRUE(window.menus.empty());
}

TEST_F(TrayIconTest, DoubleClickRestoresToTheFrontAndRemovesTheIcon) {
    TrayIcon tray(record);
    ASSERT_TRUE(tray.HideToTray());
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    EXPECT_EQ(tray.OnNotify(1, WM_LBUTTONDBLCLK), 0);
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(Visible());
    EXPECT_FALSE(IsIconic(window.hwnd()));
    EXPECT_FALSE(tray.IsInTray());
    EXPECT_FALSE(SystemHasIcon());
    EXPECT_EQ(GetForegroundWindow(), window.hwnd());
    DestroyWindow(other);
}

TEST_F(TrayIconTest, RestoreCommandRestoresWithoutComingToTheFront) {
    TrayIcon tray(record);
    ShowWindow(window.hwnd(), SW_MINIMIZE);
    ASSERT_TRUE(tray.HideToTray());
    tray.Restore(false);
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(Visible());
    EXPECT_FALSE(IsIconic(window.hwnd())) << "restored from the minimised state";
    EXPECT_FALSE(SystemHasIcon());
}

TEST_F(TrayIconTest, RightClickShowsTheTrayMenuForTheMainWindow) {
    TrayIcon tray(record);
    ASSERT_TRUE(tray.HideToTray());
    bool menuWasUp = false;
    ModalDriver driver(
        [&](int tick) {
            if (tick < 3) return false;
            menuWasUp = !window.menus.empty();
            EndMenu();
            return true;
        },
        [] { EndMenu(); });
    EXPECT_EQ(tray.OnNotify(1, WM_RBUTTONUP), 0);
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(menuWasUp) << "TrackPopupMenu ran its loop";
    ASSERT_EQ(window.menus.size(), 1u);
    EXPECT_EQ(window.menus[0], (std::vector<int>{ID_TRAY_RESTORE, 0, ID_TRAY_OPTIONS, ID_TRAY_GAME_PICTURES, ID_TRAY_STATISTICS, 0,
                                                   ID_APP_EXIT}));
    PumpFor(std::chrono::milliseconds(30));
    EXPECT_EQ(window.nulls, 1) << "WM_NULL after the menu";
    EXPECT_TRUE(tray.IsInTray()) << "closing the menu without a choice changes nothing";
}

TEST_F(TrayIconTest, AChosenTrayMenuItemGoesToTheMainWindow) {
    TrayIcon tray(record);
    ASSERT_TRUE(tray.HideToTray());
    ModalDriver driver(
        [&](int tick) {
            if (tick < 3) return false;
            // The keyboard walks the open menu: the first item is "Restore".
            for (WORD key : {WORD{VK_DOWN}, WORD{VK_RETURN}}) {
                INPUT input[2] = {};
                input[0].type = input[1].type = INPUT_KEYBOARD;
                input[0].ki.wVk = input[1].ki.wVk = key;
                input[1].ki.dwFlags = KEYEVENTF_KEYUP;
                SendInput(2, input, sizeof(INPUT));
            }
            return true;
        },
        [] { EndMenu(); });
    tray.OnNotify(1, WM_CONTEXTMENU);
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(window.commands, (std::vector<int>{ID_TRAY_RESTORE}));
}

TEST_F(TrayIconTest, TheIconLeavesWithTheObject) {
    {
        TrayIcon tray(record);
        ASSERT_TRUE(tray.Add());
        EXPECT_TRUE(SystemHasIcon());
    }
    EXPECT_FALSE(SystemHasIcon());
}

}  // namespace
