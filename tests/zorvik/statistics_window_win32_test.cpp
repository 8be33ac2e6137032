// The Statistics window on a real (wine) desktop, opened by the menus' "Statistics..." on a round
// log of the test's own: one modeless window however often it is asked for, hours and days, the
// file read again on Refresh and on the minute's timer, tooltips on the stop marks, a new scale
// when it moves to another monitor, this run's share drawn in its colour, files that are missing or
// cannot be read, the keyboard, and a clean close.

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "window_kit/window_dpi_win32.h"
#include "resource_ids.h"
#include "temp_folder.h"
#include "shell/window_test_support_win32.h"
#include "support/support_library.h"
#include "zorvik/menu_commands_win32.h"
#include "zorvik/modal_driver_win32.h"
#include "zorvik/recording_window_win32.h"
#include "zorvik/statistics_fixture.h"
#include "zorvik/statistics_window_win32.h"

using namespace win32_test;

namespace {

bool Checked(HWND window, int id) { return SendDlgItemMessageA(window, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

BOOL CALLBACK FindStatisticsTips(HWND candidate, LPARAM found) {
    auto* search = reinterpret_cast<std::pair<HWND, HWND>*>(found);
    char name[64] = {};
    GetClassNameA(candidate, name, sizeof(name));
    if (GetWindow(candidate, GW_OWNER) != search->first || lstrcmpiA(name, TOOLTIPS_CLASSA) != 0) return TRUE;
    search->second = candidate;
    return FALSE;
}

// How many tooltips the window's tooltip control holds.
LRESULT StatisticsTipCount(HWND window) {
    std::pair<HWND, HWND> search{window, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindStatisticsTips, reinterpret_cast<LPARAM>(&search));
    return search.second ? SendMessageA(search.second, TTM_GETTOOLCOUNT, 0, 0) : -1;
}

// Whether the client area shows this colour anywhere.
bool ClientShows(HWND window, COLORREF colour) {
    const ImageBuffer shot = CaptureClient(window);
    for (int32_t y = 0; y < shot.Height(); ++y)
        for (int32_t x = 0; x < shot.Width(); ++x)
            if (shot.PixelAt(x, y) == colour) return true;
    return false;
}

// A round log line of a round that ended a minute before the fixture's "now".
std::string RoundAMinuteAgo() {
    PlayRecord round;
    round.time = statistics_fixture::FixtureNow();
    round.time.utcSeconds -= 60;
    round.tokens = 12;
    return FormatRecordLine(round);
}

// The menus' side, made once for the suite: a stand-in main window and its menu commands (the
// tray icon they need takes seconds to make and remove under wine).
struct StatisticsMenuRig {
    TempFolder folder;
    RecordingWindow main{"Statistics test main window"};
    CConfig config{folder.File("Zorvik.ini")};
    SettingsRecord settings;
    SupportLibrary support;  // nothing loaded
    TrayIcon tray{MakeTrayRecord(main.hwnd(), nullptr)};
    MenuCommands commands{main.hwnd(), settings, config, support, tray, [] {}};
};

class StatisticsWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { rig_ = std::make_unique<StatisticsMenuRig>(); }
    static void TearDownTestSuite() { rig_.reset(); }
    void SetUp() override {
        ShowWindow(main(), SW_SHOW);
        // As the main window's controller does: one window object, opened or brought to the front.
        commands.SetStatisticsOpener([this] { statistics->Open(main()); });
        UseFile(folder.Write("rounds.csv", statistics_fixture::FixtureRoundLog()));
    }
    void TearDown() override {
        statistics.reset();
        commands.SetStatisticsOpener(nullptr);
    }
    void UseFile(const std::string& path) {
        statistics.emplace(StatisticsWindow::Source{path, statistics_fixture::kThisRun, statistics_fixture::FixtureNow});
    }
    void Settle() {
        RedrawWindow(statistics->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpFor(std::chrono::milliseconds(100));
    }
    static HWND main() { return rig_->main.hwnd(); }

    static inline std::unique_ptr<StatisticsMenuRig> rig_;
    TempFolder folder;
    MenuCommands& commands = rig_->commands;
    std::optional<StatisticsWindow> statistics;
};

TEST_F(StatisticsWindowTest, BothMenusOpenOneModelessWindow) {
    ASSERT_TRUE(commands.Execute(ID_STATISTICS));
    ASSERT_TRUE(statistics->IsOpen());
    HWND window = statistics->Handle();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetWindow(window, GW_OWNER), main());
    EXPECT_TRUE(IsWindowEnabled(main())) << "modeless: the main window goes on working";
    EXPECT_TRUE(commands.Execute(ID_TRAY_STATISTICS));
    EXPECT_TRUE(commands.Execute(ID_STATISTICS));
    PumpPending();
    EXPECT_EQ(statistics->Handle(), window);
    EXPECT_EQ(CountThreadWindows(StatisticsWindow::kTitle), 1);

    const StatisticsPage& page = statistics->Page();
    EXPECT_EQ(page.message, "");
    EXPECT_EQ(page.stats.bins.size(), 24u);
    EXPECT_GT(page.stats.rounds, 0);
    EXPECT_FALSE(page.stats.stops.empty());
    EXPECT_NE(std::find(page.lines.begin(), page.lines.end(), "2 lines could not be read"), page.lines.end());
    Settle();
    EXPECT_TRUE(ClientShows(window, RGB(236, 140, 30))) << "this run's share in its own colour";
}

TEST_F(StatisticsWindowTest, SwitchesBetweenHoursAndDays) {
    ASSERT_TRUE(commands.Execute(ID_STATISTICS));
    HWND window = statistics->Handle();
    EXPECT_TRUE(Checked(window, StatisticsWindow::kHoursButton));
    const int32_t dayRounds = statistics->Page().stats.rounds;
    EXPECT_EQ(StatisticsTipCount(window), 3) << "one tooltip for each stop in the last 24 hours";
    ClickButton(window, StatisticsWindow::kDaysButton);
    EXPECT_EQ(statistics->Span(), StatsSpan::Days);
    EXPECT_EQ(StatisticsTipCount(window), 5) << "the tooltips follow the marks";
    EXPECT_EQ(statistics->Page().stats.bins.size(), 30u);
    EXPECT_GT(statistics->Page().stats.rounds, dayRounds) << "the day and a half is all in the days";
    EXPECT_TRUE(Checked(window, StatisticsWindow::kDaysButton));
    EXPECT_FALSE(Checked(window, StatisticsWindow::kHoursButton));
    EXPECT_EQ(statistics->Layout().axisLabels.back().text, "Dec 14");
    ClickButton(window, StatisticsWindow::kHoursButton);
    EXPECT_EQ(statistics->Span(), StatsSpan::Hours);
    EXPECT_EQ(statistics->Page().stats.bins.size(), 24u);
    EXPECT_EQ(statistics->Page().stats.rounds, dayRounds);
}

// Moved to a monitor at twice the scale: the system suggests a window twice the size, and the
// font, the controls and the charts follow.
TEST_F(StatisticsWindowTest, FollowsTheScaleOfItsMonitor) {
    ASSERT_TRUE(commands.Execute(ID_STATISTICS));
    HWND window = statistics->Handle();
    const statistics_layout::Layout before = statistics->Layout();
    RECT frame{};
    GetWindowRect(window, &frame);
    const int dpi = WindowDpiOf(window);
    RECT suggested{frame.left, frame.top, frame.left + 2 * (frame.right - frame.left),
                   frame.top + 2 * (frame.bottom - frame.top)};
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(2 * dpi, 2 * dpi), reinterpret_cast<LPARAM>(&suggested));
    RECT now{};
    GetWindowRect(window, &now);
    EXPECT_EQ(now.right - now.left, suggested.right - suggested.left);
    const statistics_layout::Layout& after = statistics->Layout();
    const auto height = [](const Rect& r) { return r.bottom - r.top; };
    EXPECT_NEAR(height(after.hours), 2 * height(before.hours), 4) << "the font and the buttons at twice the size";
    EXPECT_NEAR(height(after.rounds.title), 2 * height(before.rounds.title), 4);
    EXPECT_GT(height(after.rounds.plot), 2 * height(before.rounds.plot)) << "the charts take the room";
    EXPECT_EQ(ChildRect(GetDlgItem(window, StatisticsWindow::kRefreshButton)).bottom, after.refresh.bottom);
}

TEST_F(StatisticsWindowTest, RefreshReadsTheFileAgain) {
    const std::string path = folder.File("rounds.csv");
    ASSERT_TRUE(commands.Execute(ID_STATISTICS));
    const int32_t before = statistics->Page().stats.rounds;
    TempFolder::Append(path, RoundAMinuteAgo());
    EXPECT_EQ(statistics->Page().stats.rounds, before) << "read once, when it opened";
    ClickButton(statistics->Handle(), StatisticsWindow::kRefreshButton);
    EXPECT_EQ(statistics->Page().stats.rounds, before + 1);
    TempFolder::Append(path, RoundAMinuteAgo());
    // What the minute's timer does.
    SendMessageA(statistics->Handle(), WM_TIMER, StatisticsWindow::kRefreshTimer, 0);
    EXPECT_EQ(statistics->Page().stats.rounds, before + 2);
}

// Years of play before the fixture's day and a half, and thousands of AutoPlay stops in its last
// hour: the file is read on a thread of its own while both windows go on answering, and the
// stops share marks, one per pixel at most, each tooltip counting its stops.
TEST_F(StatisticsWindowTest, ALargeFileIsReadOffTheWindowsThreadAndStopsShareMarks) {
    std::string text = RecordHeaderLine();
    PlayRecord old;
    old.time = statistics_fixture::FixtureNow();
    old.time.utcSeconds -= 400LL * 86400;
    old.tokens = 1;
    while (text.size() < StatisticsWindow::kReadAtOnce + (1u << 20)) {
        old.time.utcSeconds += 60;
        text += FormatRecordLine(old);
    }
    text += statistics_fixture::FixtureRoundLog();
    PlayRecord stop;
    stop.event = RecordEvent::AutoPlayOff;
    stop.reason = AutoPlayReason::IdleClick;
    for (int i = 0; i < 5000; ++i) {
        stop.time = statistics_fixture::FixtureNow();
        stop.time.utcSeconds -= 3000 - i / 2;
        text += FormatRecordLine(stop);
    }
    UseFile(folder.Write("large.csv", text));
    ASSERT_TRUE(statistics->Open(main()));
    EXPECT_TRUE(statistics->Reading());
    EXPECT_EQ(statistics->Page().message, "Reading the record of play...");
    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutA(main(), WM_NULL, 0, 0, SMTO_NORMAL, 1000, &answer)) << "the main window answers";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (statistics->Reading() && std::chrono::steady_clock::now() < end) PumpFor(std::chrono::milliseconds(20));
    ASSERT_FALSE(statistics->Reading());
    EXPECT_EQ(statistics->Page().message, "");
    const statistics_layout::Layout& layout = statistics->Layout();
    ASSERT_FALSE(layout.marks.empty());
    size_t stops = 0;
    for (size_t i = 0; i < layout.marks.size(); ++i) {
        stops += layout.marks[i].count;
        if (i > 0) {
            EXPECT_LT(layout.marks[i - 1].x, layout.marks[i].x);
        }
    }
    EXPECT_EQ(stops, statistics->Page().stats.stops.size());
    EXPECT_GE(stops, 5000u);
    EXPECT_LE(layout.marks.size(), static_cast<size_t>(layout.tokens.plot.right - layout.tokens.plot.left));
    EXPECT_EQ(StatisticsTipCount(statistics->Handle()), static_cast<LRESULT>(layout.marks.size()));
}

// A line with tokens past 10^18 and two of the largest number: the window opens, its charts
// stay in the window, and the totals say the largest number rather than a negative one.
TEST_F(StatisticsWindowTest, FiguresAtTheEndOfTheRangeOpenTheWindow) {
    std::string text = statistics_fixture::FixtureRoundLog();
    PlayRecord round;
    round.time = statistics_fixture::FixtureNow();
    round.time.utcSeconds -= 120;
    for (const int64_t tokens : {int64_t{1'000'000'000'000'000'001}, INT64_MAX, INT64_MAX}) {
        round.tokens = tokens;
        text += FormatRecordLine(round);
    }
    UseFile(folder.Write("huge.csv", text));
    ASSERT_TRUE(statistics->Open(main()));
    Settle();
    EXPECT_EQ(statistics->Page().message, "");
    EXPECT_EQ(statistics->Page().stats.tokens, INT64_MAX);
    EXPECT_NE(statistics->Page().lines[0].find("9,223,372,036,854,775,807 tokens"), std::string::npos)
        << statistics->Page().lines[0];
    RECT client{};
    GetClientRect(statistics->Handle(), &client);
    EXPECT_LE(statistics->Layout().tokens.plot.right, client.right);
    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutA(statistics->Handle(), WM_NULL, 0, 0, SMTO_NORMAL, 1000, &answer));
}

TEST_F(StatisticsWindowTest, MissingAndUnreadableFilesAreSaidInWords) {
    UseFile(folder.File("never-written.csv"));
    ASSERT_TRUE(commands.Execute(ID_STATISTICS));
    EXPECT_EQ(statistics->Page().message, "No rounds recorded yet.");
    EXPECT_FALSE(std::filesystem::exists(folder.File("never-written.csv"))) << "looking writes nothing";
    Settle();

    // A folder where the file should be cannot be read as one.
    std::filesystem::create_directory(folder.File("folder.csv"));
    UseFile(folder.File("folder.csv"));
    ASSERT_TRUE(commands.Execute(ID_STATISTICS));
    EXPECT_TRUE(statistics->Page().message.starts_with("The record of play could not be read: "))
        << statistics->Page().message;
}

// A key pressed where the focus is, through the thread's message loop as the program's own.
void PressKey(WPARAM key) {
    PostMessageA(GetFocus(), WM_KEYDOWN, key, 1);
    PostMessageA(GetFocus(), WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
    PumpPending();
}

// Opened, the window takes the keyboard at the span's button: Tab goes between that and Refresh,
// the arrows switch hours and days, Enter refreshes, Esc closes it.
TEST_F(StatisticsWindowTest, AnswersTheKeyboardAsADialogDoes) {
    ASSERT_TRUE(commands.Execute(ID_STATISTICS));
    HWND window = statistics->Handle();
    SetActiveWindow(window);
    PumpPending();
    const auto button = [window](int id) { return GetDlgItem(window, id); };
    EXPECT_EQ(GetFocus(), button(StatisticsWindow::kHoursButton));

    PressKey(VK_DOWN);
    EXPECT_EQ(statistics->Span(), StatsSpan::Days);
    EXPECT_TRUE(Checked(window, StatisticsWindow::kDaysButton));
    EXPECT_EQ(GetFocus(), button(StatisticsWindow::kDaysButton));
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), button(StatisticsWindow::kRefreshButton));
    PressKey(VK_RIGHT);
    EXPECT_EQ(statistics->Span(), StatsSpan::Days) << "the arrows are the span buttons' own";

    const int32_t before = statistics->Page().stats.rounds;
    TempFolder::Append(folder.File("rounds.csv"), RoundAMinuteAgo());
    PressKey(VK_RETURN);
    EXPECT_EQ(statistics->Page().stats.rounds, before + 1) << "Enter on Refresh reads the file again";

    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), button(StatisticsWindow::kDaysButton)) << "back to the span's checked button";
    PressKey(VK_UP);
    EXPECT_EQ(statistics->Span(), StatsSpan::Hours);

    // Left and come back: the focus is where it was.
    SetActiveWindow(main());
    PumpPending();
    SetActiveWindow(window);
    PumpPending();
    EXPECT_EQ(GetFocus(), button(StatisticsWindow::kHoursButton));

    PressKey(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(statistics->IsOpen());
    EXPECT_TRUE(IsWindowVisible(main()));
}

TEST_F(StatisticsWindowTest, ClosesCleanlyAndOpensAgain) {
    ASSERT_TRUE(commands.Execute(ID_STATISTICS));
    HWND first = statistics->Handle();
    SendMessageA(first, WM_CLOSE, 0, 0);
    PumpPending();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(statistics->IsOpen());
    EXPECT_EQ(CountThreadWindows(StatisticsWindow::kTitle), 0);
    EXPECT_TRUE(IsWindowVisible(main()));

    ASSERT_TRUE(commands.Execute(ID_STATISTICS));
    EXPECT_TRUE(statistics->IsOpen());
    HWND second = statistics->Handle();
    statistics.reset();  // the owner of the window goes: the window goes with it
    EXPECT_FALSE(IsWindow(second));
    PumpPending();
}

}  // namespace
