// The custom window class owner: registered while it lives, gone afterwards; a second owner of the
// same name neither registers nor unregisters.

#include <windows.h>

#include <gtest/gtest.h>

#include "window_kit/window_class_win32.h"

namespace {

bool ClassExists(const char* name) {
    WNDCLASSEXA info{};
    info.cbSize = sizeof(info);
    return GetClassInfoExA(GetModuleHandleA(nullptr), name, &info) != 0;
}

TEST(WindowClassWin32, LivesAsLongAsItsOwner) {
    constexpr char kName[] = "TavroWindowClassTest";
    ASSERT_FALSE(ClassExists(kName));
    {
        const WindowClass owner({.name = kName, .procedure = DefWindowProcA});
        EXPECT_TRUE(owner);
        EXPECT_TRUE(ClassExists(kName));
        {
            const WindowClass second({.name = kName, .procedure = DefWindowProcA});
            EXPECT_FALSE(second) << "the name is taken";
        }
        EXPECT_TRUE(ClassExists(kName)) << "the failed second owner leaves the class alone";
        HWND window = CreateWindowExA(0, kName, "class test", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(window, nullptr);
        DestroyWindow(window);
    }
    EXPECT_FALSE(ClassExists(kName));
}

TEST(WindowClassWin32, RegisteredOnceForTheProcess) {
    constexpr char kName[] = "TavroWindowClassOnceTest";
    EXPECT_TRUE(RegisterWindowClassOnce({.name = kName, .procedure = DefWindowProcA}));
    EXPECT_TRUE(RegisterWindowClassOnce({.name = kName, .procedure = DefWindowProcA})) << "already there";
    EXPECT_TRUE(ClassExists(kName));
}

}  // namespace
