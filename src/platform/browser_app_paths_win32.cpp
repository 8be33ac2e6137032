#include "platform/browser_app_paths_win32.h"

#include <windows.h>

#include "platform/utf8_text_win32.h"

namespace {

bool IsProgramFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The default value of App Paths\<name> under root, quotes taken off; empty when there is none.
std::string AppPath(HKEY root, const std::string& name) {
    const std::wstring key = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + Wide(name);
    wchar_t value[MAX_PATH * 2] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return {};
    // RRF_RT_REG_SZ takes an expandable string too, with its variables expanded.
    std::string path = Narrow(value);
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    return path;
}

}  // namespace

BrowserChoice FindRegisteredBrowser(const std::string& setting, const std::string& settingHint,
                                    const std::vector<std::string>& names) {
    BrowserChoice choice;
    if (!setting.empty()) {
        if (IsProgramFile(setting))
            choice.path = setting;
        else
            choice.error = "The browser named in the settings (" + setting + ") was not found; " + settingHint;
        return choice;
    }
    for (const std::string& name : names)
        for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
            const std::string path = AppPath(root, name);
            if (!path.empty() && IsProgramFile(path)) {
                choice.path = path;
                return choice;
            }
        }
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    choice.error = "No Chrome or Edge found: looked for " + list + " in the registered application paths; " + settingHint;
    return choice;
}
