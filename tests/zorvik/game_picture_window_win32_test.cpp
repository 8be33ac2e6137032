// The "Game pictures" window made from the program's own resources, on a real (wine) desktop:
// its list, its hotkey, where it opens, and what it says when there is no game to cut from.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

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
