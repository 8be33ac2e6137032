#include "support/windows_path.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowsPath, OnlyDriveRootedAndUncPathsAreFull) {
    struct Case {
        const char* path;
        bool full;
    };
    const Case cases[] = {
        {"C:\\Program Files\\Flerin Tavro\\TavroSupport.dll", true},
        {"d:/games/TavroSupport.dll", true},
        {"\\\\server\\share\\TavroSupport.dll", true},
        {"\\\\?\\C:\\long\\TavroSupport.dll", true},
        {"TavroSupport.dll", false},
        {"sub\\TavroSupport.dll", false},
        {".\\TavroSupport.dll", false},
        {"\\TavroSupport.dll", false},      // the current drive's root
        {"C:TavroSupport.dll", false},      // the current directory of drive C
        {"\\\\\\TavroSupport.dll", false},
        {"", false},
        {"1:\\x.dll", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsFullWindowsPath(c.path), c.full) << c.path;
}

TEST(WindowsPath, Join) {
    EXPECT_EQ(JoinWindowsPath("C:\\Games", "a.dll"), "C:\\Games\\a.dll");
    EXPECT_EQ(JoinWindowsPath("C:\\", "a.dll"), "C:\\a.dll");
    EXPECT_EQ(JoinWindowsPath("", "a.dll"), "a.dll");
}

}  // namespace
