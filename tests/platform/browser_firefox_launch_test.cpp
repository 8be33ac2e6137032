#include "platform/browser_firefox_launch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/temp_folder.h"

namespace {

TEST(FirefoxLaunch, TellsFirefoxFromTheOthersByItsFileName) {
    const struct {
        const char* program;
        bool firefox;
    } cases[] = {
        {"/usr/bin/firefox-esr", true},     {"/usr/lib/firefox/firefox", true}, {"/tmp/run/firefox.sh", true},
        {"/usr/bin/chromium", false},       {"/opt/firefox/chrome", false},     {"google-chrome", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsFirefox(c.program), c.firefox) << c.program;
}

TEST(FirefoxLaunch, ProfileLivesBesideChromiumsInTheDataFolder) {
    EXPECT_EQ(FirefoxProfileFolder("/x/data", "/home/p"), "/x/data/flerin-tavro/firefox-profile");
    EXPECT_EQ(FirefoxProfileFolder(nullptr, "/home/p"), "/home/p/.local/share/flerin-tavro/firefox-profile");
    EXPECT_EQ(FirefoxProfileFolder(nullptr, nullptr), "");
}

TEST(FirefoxLaunch, ArgumentsKeepItsOwnProfileAndALoopbackPortItChooses) {
    const std::vector<std::string> args = FirefoxArguments("/d/firefox-profile");
    const std::vector<std::string> expected = {"--profile", "/d/firefox-profile", "--no-remote", "--new-instance",
                                               "--remote-debugging-port", "0"};
    EXPECT_EQ(args, expected);
}

TEST(FirefoxLaunch, UserPrefsDrawOnePixelPerCssPixelAndKeepABackgroundPageGoing) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(WriteFirefoxUserPrefs(folder.File(""), error)) << error;
    std::ifstream in(folder.File("user.js"));
    std::stringstream text;
    text << in.rdbuf();
    for (const char* pref : {R"(user_pref("layout.css.devPixelsPerPx", "1.0");)",
                             R"(user_pref("browser.zoom.siteSpecific", false);)",
                             R"(user_pref("browser.display.os-zoom-behavior", 0);)",
                             R"(user_pref("dom.min_background_timeout_value", 4);)",
                             R"(user_pref("dom.timeout.enable_budget_timer_throttling", false);)",
                             R"(user_pref("widget.windows.window_occlusion_tracking.enabled", false);)"})
        EXPECT_NE(text.str().find(pref), std::string::npos) << pref;
    EXPECT_FALSE(WriteFirefoxUserPrefs(folder.File("none/such"), error));
    EXPECT_NE(error.find("user.js"), std::string::npos) << error;
}

TEST(FirefoxLaunch, FindsTheBidiAddressInItsOutput) {
    const struct {
        std::string output, address;
    } cases[] = {
        {"*** You are running in headless mode.\nWebDriver BiDi listening on ws://127.0.0.1:34223\n",
         "ws://127.0.0.1:34223/session"},
        {"WebDriver BiDi listening on ws://[::1]:9222\r\n", "ws://[::1]:9222/session"},
        {"WebDriver BiDi listening on ws://127.0.0.1:342", ""},  // the line not whole yet
        {"WebDriver BiDi listening on ws://10.0.0.5:9222\n", ""},  // not the loopback
        {"WebDriver BiDi listening on ws://127.0.0.1:92x2\n", ""},
        {"WebDriver BiDi listening on ws://127.0.0.1:\n", ""},
        {"WebDriver BiDi listening on ws://127.0.0.1.evil:80\n", ""},
        {"Read port: 0\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BidiSessionAddress(c.output), c.address) << c.output;
}

}  // namespace
