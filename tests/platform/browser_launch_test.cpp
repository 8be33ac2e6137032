#include "platform/browser_launch.h"

#include "platform/browser_firefox_launch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "tests/temp_folder.h"

namespace {

TEST(BrowserLaunch, FindsTheBrowserTheSettingNamesOrTheFirstOnThePath) {
    const std::set<std::string> installed = {"/opt/b/google-chrome", "/usr/bin/chromium-browser", "/usr/bin/chromium",
                                             "/home/p/bin/my-chrome", "/usr/lib/firefox/firefox-esr",
                                             "/usr/lib/firefox/firefox"};
    const auto exists = [&](const std::string& p) { return installed.count(p) != 0; };
    struct Case {
        std::string setting, path, found;
    };
    const std::vector<Case> cases = {
        {"", "/usr/bin:/opt/b", "/usr/bin/chromium"},     // chromium before the others
        {"", "/opt/b:/usr/bin", "/usr/bin/chromium"},     // the names' order counts, not the folders'
        {"", "/opt/b", "/opt/b/google-chrome"},
        {"", "/usr/local/bin:/usr/games", ""},
        {"/home/p/bin/my-chrome", "", "/home/p/bin/my-chrome"},
        {"google-chrome", "/usr/bin:/opt/b", "/opt/b/google-chrome"},
        {"/home/p/bin/none", "/usr/bin", ""},  // a setting that names nothing is not replaced by a guess
        {"", "/usr/lib/firefox:/opt/b", "/opt/b/google-chrome"},  // Firefox only where no Chromium is
        {"", "/usr/lib/firefox", "/usr/lib/firefox/firefox-esr"},
        {"firefox", "/usr/lib/firefox:/usr/bin", "/usr/lib/firefox/firefox"},
    };
    for (const Case& c : cases) {
        const BrowserChoice choice = FindBrowser(c.setting, c.path, "name one with Browser=", exists);
        EXPECT_EQ(choice.path, c.found) << c.setting << " on " << c.path;
        EXPECT_EQ(choice.error.empty(), !c.found.empty()) << c.setting << " on " << c.path;
        if (c.found.empty()) {
            EXPECT_NE(choice.error.find("name one with Browser="), std::string::npos) << choice.error;
            if (c.setting.empty())
                for (const auto* names : {&kBrowserNames, &kFirefoxNames})
                    for (const std::string& name : *names) EXPECT_NE(choice.error.find(name), std::string::npos);
            else
                EXPECT_NE(choice.error.find(c.setting), std::string::npos) << choice.error;
        }
    }
}

TEST(BrowserLaunch, ArgumentsKeepTheProfileAndThePipeAndTheAddressLast) {
    const auto args = OwnWindowArguments("/d/profile", "--evil-flag");
    for (const char* flag : {"--user-data-dir=/d/profile", "--remote-debugging-pipe", "--force-device-scale-factor=1",
                             "--disable-backgrounding-occluded-windows", "--disable-renderer-backgrounding",
                             "--disable-background-timer-throttling", "--no-first-run", "--no-default-browser-check"})
        EXPECT_NE(std::find(args.begin(), args.end(), flag), args.end()) << flag;
    ASSERT_GE(args.size(), 2u);
    EXPECT_EQ(args[args.size() - 2], "--") << "an address is never read as a flag";
    EXPECT_EQ(args.back(), "--evil-flag");
    EXPECT_EQ(std::count_if(args.begin(), args.end(), [](const std::string& a) { return a.find("port") != std::string::npos; }), 0);
}

TEST(BrowserLaunch, WindowsCommandLinesSplitBackIntoTheSameWords) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"chrome.exe", "--no-first-run"}, "chrome.exe --no-first-run"},
        {{"C:\\Program Files\\Google\\chrome.exe"}, "\"C:\\Program Files\\Google\\chrome.exe\""},
        {{"a", ""}, "a \"\""},
        {{"say \"hi\""}, "\"say \\\"hi\\\"\""},
        {{"C:\\dir with space\\"}, "\"C:\\dir with space\\\\\""},
        {{"a\\\\b", "x\\\"y"}, "a\\\\b \"x\\\\\\\"y\""},
        {{"--user-data-dir=C:\\Users\\p\\AppData\\Roaming\\Zorvik\\browser profile"},
         "\"--user-data-dir=C:\\Users\\p\\AppData\\Roaming\\Zorvik\\browser profile\""},
    };
    for (const auto& [words, line] : cases) EXPECT_EQ(WindowsCommandLine(words), line) << line;
}

// Without an X display the browser is told to draw for Wayland, still before the address.
TEST(BrowserLaunch, WaylandOnlySessionsAskForWayland) {
    const auto x11 = OwnWindowArguments("/d/profile", "http://game/");
    EXPECT_EQ(std::find(x11.begin(), x11.end(), "--ozone-platform=wayland"), x11.end());
    const auto wayland = OwnWindowArguments("/d/profile", "http://game/", true);
    const auto flag = std::find(wayland.begin(), wayland.end(), "--ozone-platform=wayland");
    ASSERT_NE(flag, wayland.end());
    EXPECT_LT(flag, std::find(wayland.begin(), wayland.end(), "--"));
    EXPECT_EQ(wayland.back(), "http://game/");
}

TEST(BrowserLaunch, AHiddenWindowIsHeadlessAndItsFlagsComeBeforeTheAddress) {
    auto args = OwnWindowArguments("/d/profile", "http://game/");
    AddHiddenWindowFlags(args);
    const auto at = [&](const std::string& word) { return std::find(args.begin(), args.end(), word) - args.begin(); };
    EXPECT_LT(at("--headless=new"), at("--"));
    EXPECT_LT(at("--window-size=1280,960"), at("--"));
    EXPECT_EQ(args.back(), "http://game/");
}

TEST(BrowserLaunch, ProfileLivesInTheDataFolder) {
    EXPECT_EQ(BrowserProfileFolder("/x/data", "/home/p"), "/x/data/flerin-tavro/browser-profile");
    EXPECT_EQ(BrowserProfileFolder(nullptr, "/home/p"), "/home/p/.local/share/flerin-tavro/browser-profile");
    EXPECT_EQ(BrowserProfileFolder("relative", "/home/p"), "/home/p/.local/share/flerin-tavro/browser-profile");
    EXPECT_EQ(BrowserProfileFolder(nullptr, nullptr), "");
}

TEST(BrowserLaunch, TheProfilesPageZoomGoesBackToOneHundredAndTheRestStays) {
    TempFolder folder;
    std::string error;
    EXPECT_TRUE(ResetProfileZoom(folder.File("new-profile"), error)) << "a profile not made yet is fine";

    std::filesystem::create_directories(folder.File("p/Default"));
    const std::string prefs = folder.Write(
        "p/Default/Preferences",
        R"({"partition":{"default_zoom_level":{"x":1.5},"per_host_zoom_levels":{"x":{"127.0.0.1":{"zoom_level":-1.2}}},"keep":1},"profile":{"name":"P"}})");
    ASSERT_TRUE(ResetProfileZoom(folder.File("p"), error)) << error;
    std::ifstream in(prefs);
    const nlohmann::json after = nlohmann::json::parse(in);
    EXPECT_FALSE(after["partition"].contains("per_host_zoom_levels"));
    EXPECT_FALSE(after["partition"].contains("default_zoom_level"));
    EXPECT_EQ(after["partition"]["keep"], 1);
    EXPECT_EQ(after["profile"]["name"], "P");

    folder.Write("p/Default/Preferences", "{not json");
    EXPECT_FALSE(ResetProfileZoom(folder.File("p"), error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
