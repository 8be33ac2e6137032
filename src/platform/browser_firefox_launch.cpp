#include "platform/browser_firefox_launch.h"

#include <filesystem>
#include <fstream>

#include "platform/browser_launch.h"

bool IsFirefox(const std::string& program) {
    return std::filesystem::path(program).filename().string().find("firefox") != std::string::npos;
}

std::string FirefoxProfileFolder(const char* xdgDataHome, const char* home) {
    const std::string chromium = BrowserProfileFolder(xdgDataHome, home);
    const std::size_t slash = chromium.rfind('/');
    if (slash == std::string::npos) return {};
    return chromium.substr(0, slash + 1) + "firefox-profile";
}

std::string FirefoxUserPrefs() {
    return R"(// Written by tavro at each start of its own-window mode; edits here do not last.
// One device pixel per CSS pixel whatever the display's scale, and no page zoom kept per site.
user_pref("layout.css.devPixelsPerPx", "1.0");
user_pref("browser.zoom.siteSpecific", false);
// Nor the system's text scale as a zoom of every page (on X11 Firefox takes it from Xft.dpi).
user_pref("browser.display.os-zoom-behavior", 0);
user_pref("ui.textScaleFactor", 100);
// A covered, minimised or background window goes on drawing and running the page's timers.
user_pref("dom.min_background_timeout_value", 4);
user_pref("dom.timeout.enable_budget_timer_throttling", false);
user_pref("dom.suspend_inactive.enabled", false);
user_pref("widget.windows.window_occlusion_tracking.enabled", false);
user_pref("browser.tabs.unloadOnLowMemory", false);
// No first-run pages, questions or restored tabs: the first tab is the game's.
user_pref("browser.startup.page", 0);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("startup.homepage_welcome_url", "about:blank");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("datareporting.policy.dataSubmissionPolicyBypassNotification", true);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
)";
}

bool WriteFirefoxUserPrefs(const std::string& profileFolder, std::string& error) {
    const std::filesystem::path file = std::filesystem::path(profileFolder) / "user.js";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << FirefoxUserPrefs();
    out.flush();
    if (out) return true;
    error = "cannot write Firefox's preferences " + file.string();
    return false;
}

std::vector<std::string> FirefoxArguments(const std::string& profileFolder) {
    return {"--profile", profileFolder, "--no-remote", "--new-instance", "--remote-debugging-port", "0"};
}

std::string BidiSessionAddress(const std::string& output) {
    static const std::string kSaid = "WebDriver BiDi listening on ";
    const std::size_t said = output.find(kSaid);
    if (said == std::string::npos) return {};
    const std::size_t start = said + kSaid.size();
    const std::size_t end = output.find_first_of(" \t\r\n", start);
    if (end == std::string::npos) return {};  // the line is not whole yet
    std::string url = output.substr(start, end - start);
    for (const char* loopback : {"ws://127.0.0.1:", "ws://[::1]:", "ws://localhost:"}) {
        const std::string prefix = loopback;
        if (url.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string port = url.substr(prefix.size());
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return {};
        return url + "/session";
    }
    return {};
}
