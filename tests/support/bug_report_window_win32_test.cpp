// The bug report window of TavroSupport.dll, driven the way the program meets it: BugReport runs
// its own message loop while the main window's timer keeps firing; the timer finds the window
// among the top-level windows by class and title, as the game monitor does, and works its controls.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "picture/bmp_file.h"
#include "support/report_file.h"
#include "support/support_library.h"
#include "support/support_test_windows_win32.h"
#include "shell/window_layout_check_win32.h"

namespace {

using support_library::kBugReportCancelId;
using support_library::kBugReportEditId;
using support_library::kBugReportSaveId;
using support_library::kSourceHelpMenu;
using support_test::MessageBoxOwnedBy;
using support_test::ReportWindow;
using support_test::StaticTexts;
using support_test::TimerWindow;

constexpr char kVersion[] = "Flerin Tavro 1.0 - Vanta version";
constexpr char kGameTitle[] = "Vanta - Game Portal - Test Browser";

class SupportBugReport : public ::testing::Test {
protected:
    void SetUp() override {
        library_ = SupportLibrary::BesideProgram();
        ASSERT_TRUE(library_.HasAllCommands());
    }

    void Report(std::uintptr_t gameWindow) {
        library_.BugReport(main_.handle(), kSourceHelpMenu, gameWindow, kVersion);
    }

    void Press(HWND report, int id) { PostMessageA(report, WM_COMMAND, id, 0); }

    SupportLibrary library_;
    TimerWindow main_{"Support test main window"};
    TimerWindow game_{kGameTitle};
};

// The report file names this folder's reports start with.
std::vector<std::filesystem::path> SavedReports() {
    std::vector<std::filesystem::path> reports;
    const std::optional<std::string> documents = DocumentsFolder();
    if (!documents) return reports;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*documents, error)) {
        if (entry.path().filename().string().rfind("Flerin Tavro bug report ", 0) == 0) {
            reports.push_back(entry.path());
        }
    }
    return reports;
}

// The reports saved since `before` was listed: what a test that must save nothing could have added.
std::vector<std::filesystem::path> ReportsSavedSince(const std::vector<std::filesystem::path>& before) {
    std::vector<std::filesystem::path> added;
    for (const auto& report : SavedReports())
        if (std::find(before.begin(), before.end(), report) == before.end()) added.push_back(report);
    return added;
}

TEST_F(SupportBugReport, WindowIsATopLevelWindowFoundByClassAndTitleWhileTimersRun) {
    const auto reportsBefore = SavedReports();
    HWND seen = nullptr;
    int ticksWhileOpen = 0;
    bool ownerDisabled = false;
    std::string texts;
    main_.Drive([&](int) {
        HWND report = ReportWindow();
        if (!report) return false;
        seen = report;
        if (++ticksWhileOpen == 1) {
            ownerDisabled = !IsWindowEnabled(main_.hwnd());
            texts = StaticTexts(report);
        }
        // The program's monitor keeps polling for a while, then the user cancels.
        if (ticksWhileOpen < 5) return false;
        Press(report, kBugReportCancelId);
        return true;
    });
    Report(game_.handle());

    EXPECT_FALSE(main_.timedOut());
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(ticksWhileOpen, 5);
    EXPECT_TRUE(ownerDisabled) << "the report window is modal to the main window";
    EXPECT_NE(texts.find(kVersion), std::string::npos) << texts;
    EXPECT_NE(texts.find(kGameTitle), std::string::npos) << texts;
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(ReportWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(main_.hwnd()));
    EXPECT_TRUE(ReportsSavedSince(reportsBefore).empty()) << "Cancel saves nothing";
}

TEST_F(SupportBugReport, WindowOwnershipAndGameLine) {
    struct Case {
        bool withGame;
        const char* gameLine;
    };
    const Case cases[] = {{false, "Game window: none known"}, {true, kGameTitle}};
    for (const Case& c : cases) {
        HWND parent = nullptr, owner = nullptr;
        std::string texts;
        main_.Drive([&](int) {
            HWND report = ReportWindow();
            if (!report) return false;
            parent = GetAncestor(report, GA_PARENT);
            owner = GetWindow(report, GW_OWNER);
            texts = StaticTexts(report);
            PostMessageA(report, WM_CLOSE, 0, 0);  // the close box: same as Cancel
            return true;
        });
        Report(c.withGame ? game_.handle() : 0);
        EXPECT_FALSE(main_.timedOut());
        EXPECT_EQ(parent, GetDesktopWindow()) << "top-level";
        EXPECT_EQ(owner, main_.hwnd());
        EXPECT_NE(texts.find(c.gameLine), std::string::npos) << texts;
        EXPECT_EQ(ReportWindow(), nullptr);
    }
}

TEST_F(SupportBugReport, SaveWritesANewFileInDocumentsAndSaysWhere) {
    const std::optional<std::string> documents = DocumentsFolder();
    ASSERT_TRUE(documents);
    const std::string description = "AutoPlay stopped after the second round.\r\nNo message.";
    std::string told;
    bool saved = false;
    main_.Drive([&](int) {
        HWND report = ReportWindow();
        if (!report) return false;
        if (HWND box = MessageBoxOwnedBy(report)) {
            told = StaticTexts(box);
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            return true;
        }
        if (!saved) {
            SetDlgItemTextA(report, kBugReportEditId, description.c_str());
            Press(report, kBugReportSaveId);
            saved = true;
        }
        return false;
    });
    Report(game_.handle());
    EXPECT_FALSE(main_.timedOut());
    EXPECT_EQ(ReportWindow(), nullptr) << "the window closes once the report is saved";

    // The message names the file; it is new, in the documents folder, and holds the report.
    const auto start = told.find(*documents);
    ASSERT_NE(start, std::string::npos) << told;
    const auto end = told.find(".txt", start);
    ASSERT_NE(end, std::string::npos) << told;
    const std::string path = told.substr(start, end + 4 - start);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const std::string content = support_test::ReadWholeFile(path);
    std::filesystem::remove(path);
    EXPECT_NE(content.find(std::string("Program:       ") + kVersion), std::string::npos) << content;
    EXPECT_NE(content.find(std::string("Game window:   \"") + kGameTitle + "\""), std::string::npos)
        << content;
    EXPECT_NE(content.find("Reported from: hlpmenu"), std::string::npos) << content;
    EXPECT_NE(content.find("What happened:\r\n" + description + "\r\n"), std::string::npos)
        << content;
}

TEST_F(SupportBugReport, SaveWithoutADescriptionAsksForOneAndKeepsTheWindow) {
    const auto reportsBefore = SavedReports();
    std::string told;
    bool stillOpen = false;
    int step = 0;
    main_.Drive([&](int) {
        HWND report = ReportWindow();
        if (!report) return false;
        if (step == 0) {
            SetDlgItemTextA(report, kBugReportEditId, "  \r\n\t ");
            Press(report, kBugReportSaveId);
            step = 1;
        } else if (step == 1) {
            if (HWND box = MessageBoxOwnedBy(report)) {
                told = StaticTexts(box);
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                step = 2;
            }
        } else if (!MessageBoxOwnedBy(report)) {
            stillOpen = true;
            Press(report, kBugReportCancelId);
            return true;
        }
        return false;
    });
    Report(game_.handle());
    EXPECT_FALSE(main_.timedOut());
    EXPECT_NE(told.find("describe"), std::string::npos) << told;
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(ReportsSavedSince(reportsBefore).empty());
}

TEST_F(SupportBugReport, ASecondCallWhileTheWindowIsOpenOpensNoOther) {
    size_t windowsAfterSecondCall = 0;
    main_.Drive([&](int) {
        HWND report = ReportWindow();
        if (!report) return false;
        Report(game_.handle());  // returns at once
        windowsAfterSecondCall = support_test::TopLevelWindows(
            support_library::kBugReportWindowClass, "").size();
        Press(report, kBugReportCancelId);
        return true;
    });
    Report(game_.handle());
    EXPECT_FALSE(main_.timedOut());
    EXPECT_EQ(windowsAfterSecondCall, 1u);
    EXPECT_EQ(ReportWindow(), nullptr);
}

TEST_F(SupportBugReport, AQuitRequestClosesTheWindowAndReachesTheProgramsLoop) {
    main_.Drive([&](int) {
        if (!ReportWindow()) return false;
        PostQuitMessage(7);
        return true;
    });
    Report(game_.handle());
    EXPECT_FALSE(main_.timedOut());
    EXPECT_EQ(ReportWindow(), nullptr);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
}

TEST_F(SupportBugReport, TheMainWindowClosingWhileTheReportIsOpenEndsIt) {
    main_.Drive([&](int) {
        if (!ReportWindow()) return false;
        DestroyWindow(main_.hwnd());
        return true;
    });
    Report(game_.handle());
    EXPECT_EQ(ReportWindow(), nullptr);
    EXPECT_EQ(main_.hwnd(), nullptr);
}

// A picture of the window as the user sees it. The capture must show a painted window (the edit
// box's white among the dialog colour); with TAVRO_SCREENSHOT_DIR set it is also saved there.
TEST_F(SupportBugReport, Screenshot) {
    ImageBuffer picture;
    std::vector<std::string> faults;
    int step = 0;
    main_.Drive([&](int) {
        HWND report = ReportWindow();
        if (!report) return false;
        if (step++ == 0) {
            SetDlgItemTextA(report, kBugReportEditId,
                            "I switched AutoPlay on at the start screen.\r\n"
                            "The assistant clicked Play, then stopped at the second round end "
                            "although Always play again was ticked.");
            SendDlgItemMessageA(report, kBugReportEditId, EM_SETSEL, 0x7FFF, 0x7FFF);
            RedrawWindow(report, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            return false;
        }
        if (step < 6) return false;  // let the window manager show it
        picture = support_test::CaptureWindowFromScreen(report);
        faults = win32_test::LayoutFaults(report);
        Press(report, kBugReportCancelId);
        return true;
    });
    Report(game_.handle());
    EXPECT_FALSE(main_.timedOut());
    ASSERT_FALSE(picture.Empty());

    int white = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.PixelAt(x, y) == kWhite) ++white;
        }
    }
    EXPECT_GT(white, picture.Width() * picture.Height() / 8) << "the edit box is painted";
    EXPECT_TRUE(faults.empty()) << win32_test::FaultList(faults);

    if (const char* folder = std::getenv("TAVRO_SCREENSHOT_DIR")) {
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(WriteBmpFile((std::filesystem::path(folder) / "bug_report_window.bmp").string(),
                                 picture));
    }
}

}  // namespace
