// Pictures of the main window for a person to look at: expanded, collapsed, during AutoPlay, and
// the hint display showing a game snapshot with the marker. Runs only when TAVRO_SCREENSHOT_DIR
// names a folder (scripts/mainwin-screenshots sets it); the pictures are BMP files there. The
// window is made per-monitor DPI aware, as the program's manifest makes it, so on a scaled display
// (scripts/mainwin-screenshots --dpi 144) it lays itself out for the real DPI; every picture also
// checks that each shown control lies inside the client area.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "demo/renderer.h"
#include "demo/scene.h"
#include "engine/state_text.h"
#include "picture/bmp_file.h"
#include "presentation/hint_pictures.h"
#include "resource_ids.h"
#include "settings/config.h"
#include "zorvik/base_template_dlg_win32.h"
#include "shell/window_layout_check_win32.h"
#include "shell/window_test_support_win32.h"
#include "window_kit/window_dpi_win32.h"
#include "zorvik/main_window_layout.h"
#include "zorvik/per_monitor_aware_thread_win32.h"

using namespace win32_test;

namespace {

class MainWindowScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("TAVRO_SCREENSHOT_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "TAVRO_SCREENSHOT_DIR is not set";
        dir_ = dir;
        awareness_ = std::make_unique<PerMonitorAwareThread>();
        ASSERT_TRUE(dialog_.Create(nullptr));
        SetWindowPos(dialog_.Handle(), nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dialog_.SetStatusText(0, "Game Not Found", true);
        Settle();
    }
    void Settle() {
        RedrawWindow(dialog_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpFor(std::chrono::milliseconds(300), &dialog_);
    }
    void Save(const std::string& name) {
        Settle();
        ExpectControlsInsideClient(name);
        const ImageBuffer shot = CaptureWindowFromScreen(dialog_.Handle());
        ASSERT_FALSE(shot.Empty());
        EXPECT_TRUE(WriteBmpFile(dir_ + "\\" + name + ".bmp", shot)) << name;
    }
    // Nothing cut off or on top of another control, the client area of the scale's layout, and
    // the menu bar on one line.
    void ExpectControlsInsideClient(const std::string& name) {
        const std::vector<std::string> faults = LayoutFaults(dialog_.Handle());
        EXPECT_TRUE(faults.empty()) << name << FaultList(faults);
        const int32_t dpi = WindowDpiOf(dialog_.Handle());
        const main_window::WindowLayout layout = main_window::LayoutAt(dpi, dialog_.Skin().Expanded());
        RECT client{};
        GetClientRect(dialog_.Handle(), &client);
        EXPECT_EQ(client.right, layout.clientWidth) << name << " at " << dpi;
        EXPECT_EQ(client.bottom, layout.clientHeight) << name << " at " << dpi;
        HMENU menu = GetMenu(dialog_.Handle());
        RECT first{}, item{};
        ASSERT_TRUE(GetMenuItemRect(dialog_.Handle(), menu, 0, &first));
        for (int i = 1; i < GetMenuItemCount(menu); ++i) {
            ASSERT_TRUE(GetMenuItemRect(dialog_.Handle(), menu, i, &item));
            EXPECT_EQ(item.top, first.top) << name << ": menu item " << i << " on another line at " << dpi;
        }
    }
    // The demo game's play table as the state scan would capture it, with the target on an item.
    void ShowGameSnapshot() {
        const vanta::Scene scene = vanta::PlayScene(vanta::Board::A);
        ImageBuffer game(vanta::kGameWidth, vanta::kGameHeight);
        vanta::Renderer().DrawGame(scene, game);
        const Point a = scene.anchor;
        pictures_.snapshotRect = {a.x - 45, a.y + 20, a.x + 629, a.y + 524};
        pictures_.snapshot = game.Cut(pictures_.snapshotRect);
        pictures_.target = {a.x + 300, a.y + 260};
        dialog_.Display().SetSource(&pictures_);
        dialog_.Display().SetStateText(BlankStateText());
        dialog_.Display().ShowHint(std::vector<int32_t>{30});
    }

    std::string dir_;
    std::unique_ptr<PerMonitorAwareThread> awareness_;  // before the dialog, gone after it
    SettingsRecord settings_;
    CConfig config_;
    HintPictures pictures_;
    CBaseTemplateDlg dialog_{settings_, config_};
};

}  // namespace

TEST_F(MainWindowScreenshots, Expanded) { Save("expanded"); }

TEST_F(MainWindowScreenshots, Collapsed) {
    dialog_.ToggleCollapse();
    Save("collapsed");
}

TEST_F(MainWindowScreenshots, HintDisplayWithSnapshotAndMarker) {
    dialog_.SetStatusText(0, "Monitoring game...", true);
    ShowGameSnapshot();
    // Capture before the next repaint so the marker is in its visible phase.
    RedrawWindow(dialog_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const ImageBuffer shot = CaptureWindowFromScreen(dialog_.Handle());
    EXPECT_TRUE(WriteBmpFile(dir_ + "\\hint.bmp", shot));
}

TEST_F(MainWindowScreenshots, AutoPlayLook) {
    dialog_.Flags().autoPlay = true;
    dialog_.ShowAutoPlayState(true);
    dialog_.SetStatusText(0, "Playing...", true);
    dialog_.SetStatusText(1, "00:03:27", true);
    dialog_.SetStatusText(2, "Rounds: 4", true);
    Save("autoplay");
}

TEST_F(MainWindowScreenshots, HoverOnShowHint) {
    SetForegroundWindow(dialog_.Handle());
    SetActiveWindow(dialog_.Handle());
    SendMessageA(dialog_.Item(IDC_SHOW_HINT), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    Save("hover");
    ReleaseCapture();
}
