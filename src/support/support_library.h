#pragma once
// The support library: TavroSupport.dll, a DLL of our own that ships beside the program and
// carries the four help commands of the menus: "Request a feature", "Website", "Instructions" and
// "Submit a bug report". The program loads it at run time; without it (or without one of its
// exports) the command does nothing.
//
// This header is shared by the DLL and the program. It holds the DLL's exported interface (names,
// signatures and calling convention) and the program's loader, and includes no Windows header: a
// window handle crosses the interface as void* (an HWND is a pointer) and reaches the loader as
// std::uintptr_t, the program's window handle type.
//
// Exported functions (extern "C", __cdecl, so the export names stay undecorated in 32-bit builds):
//
//   void RequestAFeature(void* ownerWindow);
//   void Forum(void* ownerWindow);
//   void HelpFile(void* ownerWindow);
//   void BugReport(void* ownerWindow, const char* source, void* gameWindow,
//                  const char* programVersion);
//
// ownerWindow is the program's main window, or null. It owns the message boxes and the bug report
// window. RequestAFeature and Forum open our feature-request page and our forum in the default
// browser; HelpFile opens the instructions file beside the program (and says so when it is
// missing). Each returns when done.
//
// BugReport opens the top-level window of class "libBRDlg" titled "Send Bug Report", where the user
// describes what happened, and returns when that window closes. It runs a message loop of its own
// meanwhile, like a modal dialog: the owner is disabled, but every message of the calling thread
// is still dispatched, so the program's timers keep firing (its game monitor sees the window and
// pauses). Save writes the description, the program's version, the source of the call ("hlpmenu"
// from the Help menu), the game window's title, class and size (gameWindow may be null when no
// game window is known) and the screen size to a new text file in the user's documents folder and
// tells the user where it is; nothing is sent anywhere. A second call while the window is open
// brings the open window to the front and returns. A quit request met by the loop closes the
// window and is posted again for the program's own loop.
//
// Null text arguments are taken as empty. None of the functions returns a result or throws.

#include <cstdint>
#include <string>

#include "platform/program_windows.h"

#if defined(_WIN32)
#define TAVRO_SUPPORT_CALL __cdecl
#else
#define TAVRO_SUPPORT_CALL
#endif

namespace support_library {

// The DLL's file name is program_files::kSupportLibrary (platform/program_location.h); the program
// looks for it in its own folder only.

inline constexpr char kRequestAFeatureExport[] = "RequestAFeature";
inline constexpr char kForumExport[] = "Forum";
inline constexpr char kHelpFileExport[] = "HelpFile";
inline constexpr char kBugReportExport[] = "BugReport";

// The title of the message boxes the library shows.
inline constexpr char kMessageTitle[] = "Flerin Tavro";

// The source the Help menu's "Submit a bug report" passes.
inline constexpr char kSourceHelpMenu[] = "hlpmenu";

// The bug report window, as other code finds and drives it.
using program_windows::kBugReportWindowClass;
using program_windows::kBugReportWindowTitle;
inline constexpr int kBugReportEditId = 1001;   // the multi-line description
inline constexpr int kBugReportSaveId = 1;      // IDOK
inline constexpr int kBugReportCancelId = 2;    // IDCANCEL

using RequestAFeatureFunction = void(TAVRO_SUPPORT_CALL*)(void* ownerWindow);
using ForumFunction = void(TAVRO_SUPPORT_CALL*)(void* ownerWindow);
using HelpFileFunction = void(TAVRO_SUPPORT_CALL*)(void* ownerWindow);
using BugReportFunction = void(TAVRO_SUPPORT_CALL*)(void* ownerWindow, const char* source,
                                                    void* gameWindow, const char* programVersion);

}  // namespace support_library

// The four commands as the program's menus use them. The main window's command handlers talk to
// this interface, so tests can stand in for the DLL.
class SupportCommands {
public:
    virtual ~SupportCommands() = default;
    virtual void RequestAFeature(std::uintptr_t ownerWindow) = 0;
    virtual void Forum(std::uintptr_t ownerWindow) = 0;
    virtual void HelpFile(std::uintptr_t ownerWindow) = 0;
    virtual void BugReport(std::uintptr_t ownerWindow, const std::string& source,
                           std::uintptr_t gameWindow, const std::string& programVersion) = 0;
};

// The loaded DLL (Windows builds only; defined in support_library_win32.cpp). It owns the module and
// frees it when it dies. A command whose export is missing, or any command when the DLL could not
// be loaded, does nothing.
//
// Only a full path is ever loaded: a bare file name would make the system search the current
// directory and the PATH, where anyone could plant a DLL of that name.
class SupportLibrary final : public SupportCommands {
public:
    // Nothing loaded; every command does nothing.
    SupportLibrary() = default;
    // TavroSupport.dll in the folder of the running program.
    static SupportLibrary BesideProgram();
    // The DLL at this full path ("C:\..." or "\\server\share\..."). Anything else, a file that is
    // missing or not a loadable DLL, leaves the library unloaded. No error dialog is shown.
    static SupportLibrary LoadFrom(const std::string& fullPath);
    // The full path BesideProgram loads; empty when the program's path cannot be read.
    static std::string PathBesideProgram();

    ~SupportLibrary() override;
    SupportLibrary(SupportLibrary&& other) noexcept;
    SupportLibrary& operator=(SupportLibrary&& other) noexcept;
    SupportLibrary(const SupportLibrary&) = delete;
    SupportLibrary& operator=(const SupportLibrary&) = delete;

    bool IsLoaded() const { return module_ != nullptr; }
    // True when the DLL is loaded and carries all four exports.
    bool HasAllCommands() const;

    void RequestAFeature(std::uintptr_t ownerWindow) override;
    void Forum(std::uintptr_t ownerWindow) override;
    void HelpFile(std::uintptr_t ownerWindow) override;
    void BugReport(std::uintptr_t ownerWindow, const std::string& source,
                   std::uintptr_t gameWindow, const std::string& programVersion) override;

private:
    void Swap(SupportLibrary& other) noexcept;

    void* module_ = nullptr;  // the HMODULE
    support_library::RequestAFeatureFunction requestAFeature_ = nullptr;
    support_library::ForumFunction forum_ = nullptr;
    support_library::HelpFileFunction helpFile_ = nullptr;
    support_library::BugReportFunction bugReport_ = nullptr;
};
