// The program's loader of TavroSupport.dll: it loads the DLL from the program's own folder only,
// resolves the four exports, frees the DLL when it goes away, and leaves every command doing
// nothing when the DLL or an export is missing. The build puts the DLL beside the test runner, as
// the program finds it beside itself.

#include "support/support_library.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/program_location.h"
#include "support/support_links.h"
#include "support/support_test_windows_win32.h"
#include "support/windows_path.h"

namespace {

using support_test::MessageBoxOwnedBy;
using support_test::ReportWindow;
using support_test::ScratchFolder;
using support_test::TimerWindow;

std::string RunnerFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    return DirectoryOfPath(path, '\\');
}

std::string LoadedDllPath() {
    HMODULE module = GetModuleHandleA(program_files::kSupportLibrary);
    if (!module) return {};
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, sizeof path);
    return path;
}

bool SamePath(const std::string& a, const std::string& b) {
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

TEST(SupportLibraryLoad, FindsTheDllBesideTheProgramWithAllFourExports) {
    const std::string expected = JoinWindowsPath(RunnerFolder(), program_files::kSupportLibrary);
    EXPECT_TRUE(SamePath(SupportLibrary::PathBesideProgram(), expected))
        << SupportLibrary::PathBesideProgram();

    SupportLibrary library = SupportLibrary::BesideProgram();
    ASSERT_TRUE(library.IsLoaded()) << "no " << expected;
    EXPECT_TRUE(library.HasAllCommands());
    EXPECT_TRUE(SamePath(LoadedDllPath(), expected)) << LoadedDllPath();
}

TEST(SupportLibraryLoad, FreesTheDllWhenTheLastOwnerGoesAway) {
    ASSERT_EQ(GetModuleHandleA(program_files::kSupportLibrary), nullptr);
    {
        SupportLibrary first = SupportLibrary::BesideProgram();
        ASSERT_TRUE(first.IsLoaded());
        SupportLibrary second(std::move(first));
        EXPECT_FALSE(first.IsLoaded());
        EXPECT_FALSE(first.HasAllCommands());
        EXPECT_TRUE(second.HasAllCommands());
        SupportLibrary third;
        third = std::move(second);
        EXPECT_TRUE(third.HasAllCommands());
        EXPECT_NE(GetModuleHandleA(program_files::kSupportLibrary), nullptr);
    }
    EXPECT_EQ(GetModuleHandleA(program_files::kSupportLibrary), nullptr);
}

// A bare or relative name would be looked up in the current directory and along the PATH, where a
// planted DLL could be waiting; the loader takes full paths only, even with the DLL right there.
TEST(SupportLibraryLoad, RefusesNamesThatTheSystemWouldSearchFor) {
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof previous, previous);
    ASSERT_TRUE(SetCurrentDirectoryA(RunnerFolder().c_str()));
    for (const char* name : {"TavroSupport.dll", ".\\TavroSupport.dll", "TavroSupport"}) {
        EXPECT_FALSE(SupportLibrary::LoadFrom(name).IsLoaded()) << name;
    }
    SetCurrentDirectoryA(previous);
}

// Every command of a library without the DLL or its exports returns at once: no window, no message
// box (the timer would find and close one, and the test fail).
void ExpectEveryCommandDoesNothing(SupportLibrary& library) {
    TimerWindow main("Support test main window");
    bool sawLibraryWindow = false;
    main.Drive([&](int) {
        if (ReportWindow() || MessageBoxOwnedBy(main.hwnd())) {
            sawLibraryWindow = true;
            support_test::CloseLibraryWindows();
        }
        return false;
    });
    library.RequestAFeature(main.handle());
    library.Forum(main.handle());
    library.HelpFile(main.handle());
    library.BugReport(main.handle(), support_library::kSourceHelpMenu, main.handle(), "version");
    // Let the timer look once more for anything left open.
    MSG message;
    const DWORD until = GetTickCount() + 100;
    while (GetTickCount() < until) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(5);
    }
    EXPECT_FALSE(sawLibraryWindow);
    EXPECT_EQ(ReportWindow(), nullptr);
}

TEST(SupportLibraryLoad, NoDllInTheFolderLeavesEveryCommandDoingNothing) {
    ScratchFolder empty;
    SupportLibrary library =
        SupportLibrary::LoadFrom(JoinWindowsPath(empty.str(), program_files::kSupportLibrary));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_FALSE(library.HasAllCommands());
    ExpectEveryCommandDoesNothing(library);

    SupportLibrary nothing;  // the default: nothing loaded
    ExpectEveryCommandDoesNothing(nothing);
}

TEST(SupportLibraryLoad, AFileThatIsNoDllIsRefusedQuietly) {
    ScratchFolder folder;
    const std::string path = JoinWindowsPath(folder.str(), program_files::kSupportLibrary);
    std::ofstream(path, std::ios::binary) << "MZ this is not a library";
    SupportLibrary library = SupportLibrary::LoadFrom(path);
    EXPECT_FALSE(library.IsLoaded());
    ExpectEveryCommandDoesNothing(library);
}

TEST(SupportLibraryLoad, ADllWithoutTheExportsLeavesEveryCommandDoingNothing) {
    char system[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryA(system, sizeof system), 0u);
    SupportLibrary library = SupportLibrary::LoadFrom(JoinWindowsPath(system, "version.dll"));
    ASSERT_TRUE(library.IsLoaded());
    EXPECT_FALSE(library.HasAllCommands());
    ExpectEveryCommandDoesNothing(library);
}

// "Instructions" opens the instructions file beside the program; the test runner's folder has none,
// so the user is told where the file belongs instead of nothing happening.
TEST(SupportHelpFile, MissingInstructionsAreReportedWithTheirPlace) {
    const std::string instructions =
        JoinWindowsPath(RunnerFolder(), program_files::kInstructions);
    if (std::filesystem::exists(instructions)) GTEST_SKIP() << instructions << " exists";

    SupportLibrary library = SupportLibrary::BesideProgram();
    ASSERT_TRUE(library.HasAllCommands());
    TimerWindow main("Support test main window");
    std::string told;
    main.Drive([&](int) {
        HWND box = MessageBoxOwnedBy(main.hwnd());
        if (!box) return false;
        told = support_test::StaticTexts(box);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return true;
    });
    library.HelpFile(main.handle());
    EXPECT_FALSE(main.timedOut());
    EXPECT_NE(told.find(instructions), std::string::npos) << told;
}

}  // namespace
