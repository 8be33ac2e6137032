#include "platform/browser_launch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/browser_firefox_launch.h"

namespace {

// The PATH's folders in order; an empty entry is the current folder, as the shell takes it.
std::vector<std::string> PathFolders(const std::string& pathVariable) {
    std::vector<std::string> folders;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = pathVariable.find(':', start);
        std::string folder = pathVariable.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        folders.push_back(folder.empty() ? "." : folder);
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return folders;
}

std::string OnPath(const std::string& name, const std::string& pathVariable,
                   const std::function<bool(const std::string&)>& isExecutable) {
    if (name.find('/') != std::string::npos) return isExecutable(name) ? name : std::string();
    for (const std::string& folder : PathFolders(pathVariable)) {
        const std::string candidate = folder + "/" + name;
        if (isExecutable(candidate)) return candidate;
    }
    return {};
}

}  // namespace

BrowserChoice FindBrowser(const std::string& setting, const std::string& pathVariable, const std::string& settingHint,
                          const std::function<bool(const std::string&)>& isExecutable) {
    BrowserChoice choice;
    if (!setting.empty()) {
        choice.path = OnPath(setting, pathVariable, isExecutable);
        if (choice.path.empty())
            choice.error = "The browser named in the settings (" + setting + ") was not found; " + settingHint;
        return choice;
    }
    // A Chromium-family browser first: Firefox only where none is installed.
    std::vector<std::string> all = kBrowserNames;
    all.insert(all.end(), kFirefoxNames.begin(), kFirefoxNames.end());
    for (const std::string& name : all) {
        choice.path = OnPath(name, pathVariable, isExecutable);
        if (!choice.path.empty()) return choice;
    }
    std::string names;
    for (const std::string& name : all) names += (names.empty() ? "" : ", ") + name;
    choice.error = "No browser found: looked for " + names + " on the PATH; " + settingHint;
    return choice;
}

std::string BrowserProfileFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/flerin-tavro/browser-profile";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/flerin-tavro/browser-profile";
    return {};
}

std::vector<std::string> OwnWindowArguments(const std::string& profileFolder, const std::string& address,
                                            bool waylandOnly) {
    std::vector<std::string> args = {
        "--user-data-dir=" + profileFolder,
        "--remote-debugging-pipe",
        "--force-device-scale-factor=1",
        "--disable-backgrounding-occluded-windows",
        "--disable-renderer-backgrounding",
        "--disable-background-timer-throttling",
        "--no-first-run",
        "--no-default-browser-check",
    };
    if (waylandOnly) args.push_back("--ozone-platform=wayland");
    // The address last, after "--": whatever it holds, it is never taken for a flag.
    args.push_back("--");
    args.push_back(address);
    return args;
}

std::vector<std::string> HiddenWindowFlags() { return {"--headless=new", "--window-size=1280,960"}; }

void AddHiddenWindowFlags(std::vector<std::string>& arguments) {
    const auto end = std::find(arguments.begin(), arguments.end(), std::string("--"));
    const std::vector<std::string> flags = HiddenWindowFlags();
    arguments.insert(end, flags.begin(), flags.end());
}

std::string WindowsCommandLine(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty()) line += ' ';
        if (!word.empty() && word.find_first_of(" \t\n\v\"") == std::string::npos) {
            line += word;
            continue;
        }
        line += '"';
        std::size_t backslashes = 0;
        for (const char c : word) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            // Backslashes before a quote are doubled, and the quote escaped; elsewhere they stand.
            line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
            backslashes = 0;
            line += c;
        }
        line.append(2 * backslashes, '\\');  // before the closing quote
        line += '"';
    }
    return line;
}

bool ResetProfileZoom(const std::string& profileFolder, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path preferences = fs::path(profileFolder) / "Default" / "Preferences";
    std::error_code ec;
    if (!fs::exists(preferences, ec)) return true;
    std::stringstream text;
    {
        // Closed before the new file takes its place: Windows replaces no file that is open.
        std::ifstream in(preferences, std::ios::binary);
        text << in.rdbuf();
    }
    nlohmann::json prefs = nlohmann::json::parse(text.str(), nullptr, false);
    if (prefs.is_discarded() || !prefs.is_object()) {
        error = "the browser profile's preferences (" + preferences.string() + ") cannot be read";
        return false;
    }
    const auto partition = prefs.find("partition");
    if (partition == prefs.end() || !partition->is_object()) return true;
    const bool changed = partition->erase("per_host_zoom_levels") + partition->erase("default_zoom_level") > 0;
    if (!changed) return true;
    // Written whole beside the old file, then put in its place: a failed write leaves the old one.
    const fs::path temporary = preferences.string() + ".tavro-new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << prefs.dump();
        out.flush();
        if (!out) {
            error = "the browser profile's preferences could not be written (" + temporary.string() + ")";
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, preferences, ec);
    if (ec) {
        error = "the browser profile's preferences could not be replaced: " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}
