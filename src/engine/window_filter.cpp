#include "engine/window_filter.h"

#include <algorithm>
#include <cctype>

#include "platform/program_windows.h"

namespace {

// Desktop furniture, tool windows and dialogs that never show the game, tested in this order.
constexpr std::string_view kSkippedClasses[] = {
    "ThumbnailClass",       "Button",                  "Shell_TrayWnd",
    "Progman",              "SysListView32",           "SHELLDLL_DefView",
    "SysHeader",            "CabinetWClass",           "Desktop User Picture",
    "DV2ControlHost",       "SideBar",                 "tooltips_class",
    "WorkerW",              "Internet Explorer_Hidden", "ComboLBox",
    "ThumbnailStackClass",  "#32770",                  program_windows::kBugReportWindowClass,
    "TCallMonitorForm",     "HwndWrapper",             "WindowsForms",
    "ACMON",                "YahooTavroMain",          "ROCKETDOCK",
    "wndclass NumLock OSD", "BasicWindow",             "TStarForm",
    "RfFloatingBar",        "TForm1",                  "Afx:0000000000400000:0",
    "CompatWindowDesktop",  "StartMenuSearchPane",     "MagnifierWindow",
    "SymHTMLDialog",        "Windows.UI.Core.CoreWindow", "PokkiSimpleAppClass",
    "OSKMainClass",         "CisMainWizard",           "OtakuSoftware",
    "Qt5QWindow",
};
static_assert(std::size(kSkippedClasses) == 40);

constexpr std::string_view kBrowserClasses[] = {"IEFrame", "Chrome_WidgetWin_1", "MozillaWindowClass"};

constexpr int32_t kMinimumWidth = 450;   // exclusive
constexpr int32_t kMinimumHeight = 400;  // exclusive

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

bool ContainsText(std::string_view text, std::string_view part, bool caseSensitive) {
    if (caseSensitive) return text.find(part) != std::string_view::npos;
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char a, char b) { return Lower(a) == Lower(b); }) != text.end();
}

bool IsSkippedClass(std::string_view className) {
    return std::any_of(std::begin(kSkippedClasses), std::end(kSkippedClasses),
                       [&](std::string_view skipped) { return ContainsText(className, skipped, true); });
}

bool IsCandidateWindow(const WindowFacts& window) {
    if (!window.visible || window.minimized || window.title.empty()) return false;
    if (IsSkippedClass(window.className) || ContainsText(window.title, "Microsoft Store", true)) return false;
    return OuterWidth(window.rect) > kMinimumWidth && OuterHeight(window.rect) > kMinimumHeight;
}

BrowserClass ClassifyBrowser(std::string_view className) {
    for (std::string_view browser : kBrowserClasses)
        if (ContainsText(className, browser, true)) return BrowserClass::Browser;
    if (ContainsText(className, "ApplicationFrameWindow", true)) return BrowserClass::EdgeFrame;
    return BrowserClass::None;
}
