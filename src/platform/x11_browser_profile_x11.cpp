// X11DesktopPort::BrowserPreference: the preferences of the Firefox profile behind a window. The
// window's _NET_WM_PID names the process; its command line (/proc) names the profile, or else
// profiles.ini does; user.js is read before prefs.js, as Firefox lets user.js win. The same
// command line gives a Chromium's forced scale.

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/browser_scale.h"
#include "platform/firefox_profile.h"
#include "platform/x11_desktop_port.h"
#include "platform/x11_display_x11.h"

namespace {

std::optional<std::string> FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> CommandLineOf(unsigned long pid) {
    std::vector<std::string> args;
    if (pid == 0) return args;
    const auto text = FileText("/proc/" + std::to_string(pid) + "/cmdline");
    if (!text) return args;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text->size(); ++i)
        if ((*text)[i] == '\0') {
            args.push_back(text->substr(start, i - start));
            start = i + 1;
        }
    return args;
}

// Where profiles.ini lies: the classic folder in the home, or the XDG one of newer Firefox.
std::string ProfileFromIni(const std::string& name) {
    std::vector<std::string> folders;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') folders.push_back(std::string(home) + "/.mozilla/firefox");
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        folders.push_back(std::string(config) + "/mozilla/firefox");
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        folders.push_back(std::string(home) + "/.config/mozilla/firefox");
    for (const std::string& folder : folders)
        if (const auto ini = FileText(folder + "/profiles.ini")) return FirefoxProfileOfIni(*ini, folder, name);
    return {};
}

}  // namespace

unsigned long X11DesktopPort::ProcessOf(WindowHandle w) {
    const Atom pidAtom = XInternAtom(x_->display, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    const std::vector<unsigned long> pid = WindowProperty32(x_->display, static_cast<Window>(w), pidAtom, XA_CARDINAL);
    return pid.empty() ? 0 : pid.front();
}

int32_t X11DesktopPort::BrowserOwnDpi(WindowHandle w) {
    if (const auto known = browserDpi_.find(w); known != browserDpi_.end()) return known->second;
    // Forget the windows that are gone, so the map stays as small as the desktop.
    std::erase_if(browserDpi_, [&](const auto& entry) { return !IsWindow(entry.first); });
    int32_t dpi = 0;
    if (ClassName(w) == "Chrome_WidgetWin_1") {
        if (const auto scale = ChromiumForcedScale(CommandLineOf(ProcessOf(w))))
            dpi = static_cast<int32_t>(*scale * 96 + 0.5);
    } else if (const auto text = BrowserPreference(w, "layout.css.devPixelsPerPx")) {
        char* end = nullptr;
        const double scale = std::strtod(text->c_str(), &end);
        // Firefox takes a value of 0 or less as "follow the display".
        if (end != text->c_str() && *end == '\0' && scale > 0 && scale <= 8) dpi = static_cast<int32_t>(scale * 96 + 0.5);
    }
    browserDpi_[w] = dpi;
    return dpi;
}

std::optional<std::string> X11DesktopPort::BrowserPreference(WindowHandle w, const std::string& name) {
    if (ClassName(w) != "MozillaWindowClass") return std::nullopt;
    const unsigned long pid = ProcessOf(w);
    if (pid == 0) return std::nullopt;
    std::string profileName;
    std::string folder = FirefoxProfileOfCommandLine(CommandLineOf(pid), profileName);
    if (folder.empty()) folder = ProfileFromIni(profileName);
    if (folder.empty()) return std::nullopt;
    for (const char* file : {"/user.js", "/prefs.js"})
        if (const auto text = FileText(folder + file))
            if (auto value = FirefoxPreference(*text, name)) return value;
    return std::nullopt;
}
