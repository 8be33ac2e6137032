#include "platform/window_class_map.h"

#include <gtest/gtest.h>

#include "engine/window_filter.h"

TEST(WindowClassMap, BrowsersTakeTheClassOfTheirWindowsBuild) {
    struct Case {
        const char* instance;
        const char* className;
        const char* expected;
        BrowserClass browser;
    };
    const Case cases[] = {
        {"chromium", "Chromium", "Chrome_WidgetWin_1", BrowserClass::Browser},
        {"127.0.0.1__", "Chromium", "Chrome_WidgetWin_1", BrowserClass::Browser},  // an --app window
        {"google-chrome", "Google-chrome", "Chrome_WidgetWin_1", BrowserClass::Browser},
        {"Navigator", "firefox", "MozillaWindowClass", BrowserClass::Browser},
        {"xterm", "XTerm", "XTerm", BrowserClass::None},
        {"openbox", "", "openbox", BrowserClass::None},
        {"", "", "", BrowserClass::None},
    };
    for (const Case& c : cases) {
        const std::string name = EngineClassName(c.instance, c.className);
        EXPECT_EQ(name, c.expected) << c.instance << "/" << c.className;
        EXPECT_EQ(ClassifyBrowser(name), c.browser) << c.instance << "/" << c.className;
    }
}
