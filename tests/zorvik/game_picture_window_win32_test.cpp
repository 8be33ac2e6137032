// The "Game pictures" window made from the program's own resources, on a real (wine) desktop:
// its list, its hotkey, where it opens, and what it says when there is no game to cut from.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "picture/bmp_file.h"
#include "platform/win32_desktop_port.h"
#include "resource_ids.h"
#include "shell/window_layout_check_win32.h"
#include "shell/window_test_support_win32.h"
#include "zorvik/game_picture_window_win32.h"
#include "zorvik/per_monitor_aware_thread_win32.h"

namespace {

namespace fs = std::filesystem;

class GamePicturesWindowTest : public ::testing::Test {
protected:
    GamePicturesWindowTest() {
        std::random_device random;
        root_ = fs::temp_directory_path() / ("tavro-pictures-window-" + std::to_string(random()));
        fs::create_directories(root_);
        owner_ = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 10, 10, 200, 300, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    }
    ~GamePicturesWindowTest() override {
        DestroyWindow(owner_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    Win32DesktopPort desktop_;
    TemplateLibrary library_ = MakePlayerTemplateLibrary({}, {}, false);
    fs::path root_;
    HWND owner_ = nullptr;
};

TEST_F(GamePicturesWindowTest, ListsEveryPictureBesideItsOwnerWithTheHotKey) {
    GamePicturesWindow window({desktop_, library_, [] { return kNoWindow; },
                               {(root_ / "beside").string(), (root_ / "own").string()}});
    ASSERT_TRUE(window.Open(owner_));
    ASSERT_TRUE(window.IsOpen());
    HWND list = window.Item(IDC_PICTURE_LIST);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 24);
    char cell[128] = {};
    LVITEMA item{};
    item.iSubItem = 3;
    item.pszText = cell;
    item.cchTextMax = sizeof(cell);
    SendMessageA(list, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(cell, "built in");

    char help[512] = {};
    GetDlgItemTextA(window.Handle(), IDC_PICTURE_HELP, help, sizeof(help));
    EXPECT_NE(std::string(help).find("Ctrl+Shift+X"), std::string::npos) << help;
    EXPECT_TRUE(window.HotKeyRegistered());

    RECT own{}, owner{};
    GetWindowRect(window.Handle(), &own);
    GetWindowRect(owner_, &owner);
    RECT overlap{};
    EXPECT_FALSE(IntersectRect(&overlap, &own, &owner)) << "it opens beside its owner";

    EXPECT_TRUE(window.Select(995));
    EXPECT_EQ(window.SelectedId(), 995);
    window.CutAt({400, 400});
    EXPECT_EQ(window.StatusText(), "The game window is not found: open the game in the browser first.");

    // Closed, it gives its hotkey back: a second window can take it.
    SendMessageA(window.Handle(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(window.IsOpen());
    GamePicturesWindow again({desktop_, library_, [] { return kNoWindow; }, {(root_ / "beside").string(), {}}});
    ASSERT_TRUE(again.Open(owner_));
    EXPECT_TRUE(again.HotKeyRegistered());
}

// A key pressed where the focus is, through the thread's message loop (not a dialog's).
void PressKey(WPARAM key) {
    PostMessageA(GetFocus(), WM_KEYDOWN, key, 1);
    PostMessageA(GetFocus(), WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
    for (MSG msg; PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The window answers the keyboard as a dialog does though the program's loop is the main
// window's: Tab and Shift+Tab go round its tab stops, Esc closes it. Each column is as wide as its
// widest text (nothing shows "..."), in the list's font at the window's scale.
TEST_F(GamePicturesWindowTest, TakesTheDialogKeysAndShowsEveryCellWhole) {
    GamePicturesWindow window({desktop_, library_, [] { return kNoWindow; },
                               {(root_ / "beside").string(), (root_ / "own").string()}});
    ASSERT_TRUE(window.Open(owner_));
    HWND list = window.Item(IDC_PICTURE_LIST);
    const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    ASSERT_GT(columns, 3);
    for (int c = 0; c < columns; ++c) {
        const int width = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0));
        for (int row = 0; row < rows; ++row) {
            char cell[256] = {};
            LVITEMA item{};
            item.iSubItem = c;
            item.pszText = cell;
            item.cchTextMax = sizeof(cell);
            SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
            const int text = static_cast<int>(SendMessageA(list, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(cell)));
            EXPECT_GE(width, text + 6) << "column " << c << " row " << row << ": " << cell;
        }
    }

    SetActiveWindow(window.Handle());
    SetFocus(list);
    std::vector<HWND> stops{list};
    for (int i = 0; i < 8 && (stops.size() == 1 || stops.back() != list); ++i) {
        PressKey(VK_TAB);
        stops.push_back(GetFocus());
    }
    ASSERT_GE(stops.size(), 4u);
    EXPECT_EQ(stops.back(), list) << "Tab goes round the tab stops and back to the list";
    EXPECT_EQ(stops[1], window.Item(IDC_FREEZE));
    // Shift+Tab goes back the same way.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    PressKey(VK_TAB);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(GetFocus(), stops[stops.size() - 2]);

    PressKey(VK_ESCAPE);
    EXPECT_FALSE(window.IsOpen()) << "Esc closes it";
}

}  // namespace

// A picture of the window for a person to look at, when TAVRO_SCREENSHOT_DIR names a folder; made
// per-monitor aware as the program is, so on a scaled display it is laid out for that scale, and
// nothing in it may be cut off or lie on top of another control.
TEST_F(GamePicturesWindowTest, Screenshot) {
    const char* dir = std::getenv("TAVRO_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "TAVRO_SCREENSHOT_DIR is not set";
    const win32_test::PerMonitorAwareThread awareness;
    GamePicturesWindow window({desktop_, library_, [] { return kNoWindow; },
                               {(root_ / "beside").string(), (root_ / "own").string()}});
    ASSERT_TRUE(window.Open(owner_));
    SetWindowPos(window.Handle(), nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RedrawWindow(window.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    win32_test::PumpFor(std::chrono::milliseconds(300));
    const std::vector<std::string> faults = win32_test::LayoutFaults(window.Handle());
    EXPECT_TRUE(faults.empty()) << win32_test::FaultList(faults);
    const ImageBuffer shot = win32_test::CaptureWindowFromScreen(window.Handle());
    ASSERT_FALSE(shot.Empty());
    EXPECT_TRUE(WriteBmpFile((fs::path(dir) / "game_pictures.bmp").string(), shot));
}
