#include "platform/firefox_profile.h"

#include <gtest/gtest.h>

namespace {

TEST(FirefoxProfile, CommandLineNamesTheFolderOrTheProfile) {
    const struct {
        std::vector<std::string> args;
        std::string folder, name;
    } cases[] = {
        {{"/usr/lib/firefox-esr/firefox-esr", "-profile", "/tmp/p", "http://x"}, "/tmp/p", ""},
        {{"firefox", "--profile", "/tmp/q"}, "/tmp/q", ""},
        {{"firefox", "--profile=/tmp/r", "--new-instance"}, "/tmp/r", ""},
        {{"firefox", "-P", "work"}, "", "work"},
        {{"firefox", "http://x"}, "", ""},
        {{"firefox", "-profile"}, "", ""},  // no value: nothing named
    };
    for (const auto& c : cases) {
        std::string name;
        EXPECT_EQ(FirefoxProfileOfCommandLine(c.args, name), c.folder) << c.args.back();
        EXPECT_EQ(name, c.name) << c.args.back();
    }
}

TEST(FirefoxProfile, ProfilesIniGivesTheDefaultOrTheNamedProfile) {
    const std::string ini =
        "[Profile1]\nName=work\nIsRelative=0\nPath=/data/work\n\n"
        "[Profile0]\nName=default-esr\nIsRelative=1\nPath=abcd.default-esr\nDefault=1\n\n"
        "[General]\nStartWithLastProfile=1\nVersion=2\n";
    EXPECT_EQ(FirefoxProfileOfIni(ini, "/h/.mozilla/firefox", ""), "/h/.mozilla/firefox/abcd.default-esr");
    EXPECT_EQ(FirefoxProfileOfIni(ini, "/h/.mozilla/firefox", "work"), "/data/work");
    EXPECT_EQ(FirefoxProfileOfIni(ini, "/h/.mozilla/firefox", "other"), "");
    // The install's own default comes before the Default=1 mark.
    EXPECT_EQ(FirefoxProfileOfIni("[Install4F96D1932A9F858E]\nDefault=efgh.default\nLocked=1\n" + ini, "/h/f", ""),
              "/h/f/efgh.default");
    EXPECT_EQ(FirefoxProfileOfIni("[Profile0]\r\nName=a\r\nIsRelative=1\r\nPath=only\r\n", "/h/f", ""), "/h/f/only");
    EXPECT_EQ(FirefoxProfileOfIni("", "/h/f", ""), "");
}

TEST(FirefoxProfile, PreferenceFilesGiveTheLastValue) {
    const std::string prefs =
        "// Mozilla User Preferences\n"
        "user_pref(\"toolkit.zoomManager.zoomValues\", \".5,1,2\");\n"
        "user_pref(\"zoom.minPercent\", 50);\n"
        "user_pref(\"layout.css.devPixelsPerPx\", \"1.5\");\n"
        "user_pref(\"toolkit.zoomManager.zoomValues\", \".3,.5,1\");\n"
        "user_pref(\"quoted\", \"say \\\"hi\\\"\");\n"
        "user_pref(\"browser.zoom.full\", true);\n";
    EXPECT_EQ(FirefoxPreference(prefs, "toolkit.zoomManager.zoomValues"), ".3,.5,1");
    EXPECT_EQ(FirefoxPreference(prefs, "zoom.minPercent"), "50");
    EXPECT_EQ(FirefoxPreference(prefs, "layout.css.devPixelsPerPx"), "1.5");
    EXPECT_EQ(FirefoxPreference(prefs, "quoted"), "say \"hi\"");
    EXPECT_EQ(FirefoxPreference(prefs, "browser.zoom.full"), "true");
    EXPECT_EQ(FirefoxPreference(prefs, "zoom.maxPercent"), std::nullopt);
    EXPECT_EQ(FirefoxPreference(prefs, "zoom"), std::nullopt);  // the whole name, not a part of it
    EXPECT_EQ(FirefoxPreference("user_pref(\"a\" 1);\nuser_pref(\"a\", \"cut", "a"), std::nullopt);
}

}  // namespace
