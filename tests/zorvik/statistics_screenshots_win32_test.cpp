// Pictures of the Statistics window for a person to look at: the last 24 hours and the last 30
// days of the fixture's round log with this run highlighted, a stop's tooltip, the window at its
// smallest, and a missing file. Runs only when TAVRO_SCREENSHOT_DIR names a folder (scripts/stats-screenshots
// sets it, once at 96 dpi and once at 144); the pictures are BMP files there, named with the dpi
// the window was drawn at. Each picture also checks that the controls lie inside the client area.

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "picture/bmp_file.h"
#include "window_kit/window_dpi_win32.h"
#include "temp_folder.h"
#include "shell/window_layout_check_win32.h"
#include "shell/window_test_support_win32.h"
#include "zorvik/per_monitor_aware_thread_win32.h"
#include "zorvik/statistics_fixture.h"
#include "zorvik/statistics_window_win32.h"

using namespace win32_test;

namespace {

BOOL CALLBACK FindShownStatisticsTip(HWND candidate, LPARAM found) {
    auto* search = reinterpret_cast<std::pair<HWND, HWND>*>(found);
    char name[64] = {};
    GetClassNameA(candidate, name, sizeof(name));
    if (GetWindow(candidate, GW_OWNER) != search->first || lstrcmpiA(name, TOOLTIPS_CLASSA) != 0 ||
        !IsWindowVisible(candidate))
        return TRUE;
    search->second = candidate;
    return FALSE;
}

// The window's tooltip while it shows; null otherwise.
HWND StatisticsShownTip(HWND window) {
    std::pair<HWND, HWND> search{window, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindShownStatisticsTip, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

class StatisticsScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("TAVRO_SCREENSHOT_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "TAVRO_SCREENSHOT_DIR is not set";
        dir_ = dir;
        awareness_ = std::make_unique<PerMonitorAwareThread>();
    }
    void Open(const std::string& path) {
        window_ = std::make_unique<StatisticsWindow>(
            StatisticsWindow::Source{path, statistics_fixture::kThisRun, statistics_fixture::FixtureNow});
        ASSERT_TRUE(window_->Open(nullptr));
        SetWindowPos(window_->Handle(), nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    void OpenFixture() { Open(folder_.Write("rounds.csv", statistics_fixture::FixtureRoundLog())); }
    // With `withTip`, the picture takes in the window's tooltip where it shows.
    void Save(const std::string& name, bool withTip = false) {
        HWND window = window_->Handle();
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpFor(std::chrono::milliseconds(withTip ? 1500 : 300));
        const std::vector<std::string> faults = LayoutFaults(window);
        EXPECT_TRUE(faults.empty()) << name << FaultList(faults);
        RECT area{};
        GetWindowRect(window, &area);
        if (withTip) {
            if (const HWND tip = StatisticsShownTip(window)) {
                RECT tipArea{};
                GetWindowRect(tip, &tipArea);
                UnionRect(&area, &area, &tipArea);
            }
        }
        const WindowDC screen(nullptr);
        const ImageBuffer shot = CaptureDC(screen.get(), area.left, area.top, area.right - area.left, area.bottom - area.top);
        ASSERT_FALSE(shot.Empty());
        const std::string file = dir_ + "\\" + name + "-" + std::to_string(WindowDpiOf(window)) + "dpi.bmp";
        EXPECT_TRUE(WriteBmpFile(file, shot)) << file;
    }

    std::string dir_;
    TempFolder folder_;
    std::unique_ptr<PerMonitorAwareThread> awareness_;  // before the window, gone after it
    std::unique_ptr<StatisticsWindow> window_;
};

}  // namespace

TEST_F(StatisticsScreenshots, LastDayWithThisRun) {
    OpenFixture();
    Save("statistics-hours");
}

TEST_F(StatisticsScreenshots, LastMonth) {
    OpenFixture();
    window_->ShowSpan(StatsSpan::Days);
    Save("statistics-days");
}

// The pointer resting on the newest stop's mark: its tooltip names the reason.
TEST_F(StatisticsScreenshots, StopTooltip) {
    OpenFixture();
    const std::vector<statistics_layout::StopMark>& marks = window_->Layout().marks;
    ASSERT_FALSE(marks.empty());
    POINT at{marks.back().x, marks.back().top + marks.back().height / 2};
    ClientToScreen(window_->Handle(), &at);
    SetCursorPos(at.x - 3, at.y);
    PumpFor(std::chrono::milliseconds(100));
    SetCursorPos(at.x, at.y);
    Save("statistics-tooltip", true);
}

TEST_F(StatisticsScreenshots, Smallest) {
    OpenFixture();
    // The frame's smallest tracking size, which the window gives from its layout.
    MINMAXINFO limits{};
    SendMessageA(window_->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    SetWindowPos(window_->Handle(), nullptr, 0, 0, limits.ptMinTrackSize.x, limits.ptMinTrackSize.y,
                 SWP_NOMOVE | SWP_NOZORDER);
    Save("statistics-smallest");
}

TEST_F(StatisticsScreenshots, NoFileYet) {
    Open(folder_.File("rounds.csv"));
    Save("statistics-no-file");
}
