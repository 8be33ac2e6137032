// The four exports of TavroSupport.dll. Each one is a C function with the C calling convention, so
// its export name is its plain name in 32-bit and 64-bit builds alike, and none lets an exception
// leave the DLL: a failure (out of memory) makes the command do nothing.

#include <type_traits>

#include "dll/bug_report_window_win32.h"
#include "dll/shell_open_win32.h"
#include "support/support_library.h"
#include "support/support_links.h"

#define TAVRO_SUPPORT_EXPORT extern "C" __declspec(dllexport)

TAVRO_SUPPORT_EXPORT void TAVRO_SUPPORT_CALL RequestAFeature(void* ownerWindow) {
    try {
        OpenWebPage(ValidOwner(ownerWindow), support_links::kFeatureRequestUrl);
    } catch (...) {
    }
}

TAVRO_SUPPORT_EXPORT void TAVRO_SUPPORT_CALL Forum(void* ownerWindow) {
    try {
        OpenWebPage(ValidOwner(ownerWindow), support_links::kForumUrl);
    } catch (...) {
    }
}

TAVRO_SUPPORT_EXPORT void TAVRO_SUPPORT_CALL HelpFile(void* ownerWindow) {
    try {
        OpenInstructions(ValidOwner(ownerWindow));
    } catch (...) {
    }
}

TAVRO_SUPPORT_EXPORT void TAVRO_SUPPORT_CALL BugReport(void* ownerWindow, const char* source,
                                                       void* gameWindow,
                                                       const char* programVersion) {
    try {
        BugReportRequest request;
        request.owner = ValidOwner(ownerWindow);
        request.source = source ? source : "";
        request.gameWindow = static_cast<HWND>(gameWindow);
        request.programVersion = programVersion ? programVersion : "";
        RunBugReport(request);
    } catch (...) {
    }
}

// The definitions must match the types the program's loader casts the exports to.
static_assert(std::is_same_v<decltype(&RequestAFeature), support_library::RequestAFeatureFunction>);
static_assert(std::is_same_v<decltype(&Forum), support_library::ForumFunction>);
static_assert(std::is_same_v<decltype(&HelpFile), support_library::HelpFileFunction>);
static_assert(std::is_same_v<decltype(&BugReport), support_library::BugReportFunction>);
