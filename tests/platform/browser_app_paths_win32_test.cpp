#include "platform/browser_app_paths_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/temp_folder.h"

namespace {

// App Paths entries of the test's own in the player's part of the registry, removed afterwards.
class AppPathEntry {
public:
    AppPathEntry(const std::string& name, const std::string& value) : key_(kRoot + name) {
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
        RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
        RegCloseKey(key);
    }
    ~AppPathEntry() { RegDeleteKeyA(HKEY_CURRENT_USER, key_.c_str()); }

private:
    static constexpr const char* kRoot = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
    std::string key_;
};

TEST(BrowserAppPaths, FindsTheFirstRegisteredBrowserThatExistsOrSaysWhatWasLookedFor) {
    TempFolder folder;
    const std::string edge = folder.Write("tavro-test-edge.exe", "MZ");
    const std::string chrome = folder.Write("tavro test chrome.exe", "MZ");
    const AppPathEntry gone("tavro-test-gone.exe", folder.File("not-there.exe"));
    const AppPathEntry edgeEntry("tavro-test-edge.exe", edge);
    const AppPathEntry chromeEntry("tavro-test-chrome.exe", "\"" + chrome + "\"");  // quoted, as installers write it

    const std::vector<std::string> names = {"tavro-test-none.exe", "tavro-test-gone.exe", "tavro-test-chrome.exe",
                                            "tavro-test-edge.exe"};
    EXPECT_EQ(FindRegisteredBrowser("", "hint", names).path, chrome) << "the first that exists, its quotes off";
    EXPECT_EQ(FindRegisteredBrowser("", "hint", {"tavro-test-edge.exe", "tavro-test-chrome.exe"}).path, edge);
    const BrowserChoice none = FindRegisteredBrowser("", "name one with Browser=", {"tavro-test-none.exe", "tavro-test-gone.exe"});
    EXPECT_TRUE(none.path.empty());
    EXPECT_NE(none.error.find("tavro-test-none.exe, tavro-test-gone.exe"), std::string::npos) << none.error;
    EXPECT_NE(none.error.find("name one with Browser="), std::string::npos) << none.error;

    EXPECT_EQ(FindRegisteredBrowser(edge, "hint", names).path, edge) << "a setting that names a program wins";
    const BrowserChoice missing = FindRegisteredBrowser(folder.File("nope.exe"), "hint", names);
    EXPECT_TRUE(missing.path.empty()) << "a setting that names nothing is not replaced by a guess";
    EXPECT_NE(missing.error.find("nope.exe"), std::string::npos) << missing.error;
}

}  // namespace
