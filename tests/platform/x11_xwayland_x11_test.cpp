// The X11 port on XWayland, where the root window's pixels cannot be read: it says so and reads
// each window's own pixels in their place. Runs only inside tests/suites.d/xwayland.sh, which
// starts weston (headless) with XWayland in namespaces of its own and names the display in
// TAVRO_XWAYLAND_DISPLAY; skipped elsewhere.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/x11_desktop_port.h"
#include "platform/x11_test_session_x11.h"

namespace {

TEST(X11XWayland, CapturesTheWindowsThemselvesWhereTheRootCannotBeRead) {
    const char* display = std::getenv("TAVRO_XWAYLAND_DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no XWayland display (tests/suites.d/xwayland.sh runs this)";
    X11DesktopPort port(display);
    EXPECT_EQ(std::string(port.CaptureWay()).find("window by window"), 0u) << port.CaptureWay();

    TestWindow window(display, {40, 30, 360, 270}, "Pattern", "pattern", "Pattern");
    window.Map();
    // The compositor places the window itself: the port's rectangle says where, and the capture
    // there must show the window's own pixels, every one in its place.
    Rect r;
    ImageBuffer seen;
    const auto showsPattern = [&] {
        window.Process();
        if (!window.Shown() || !port.WindowRect(window.Id(), r) ||
            !port.CaptureScreen({r.left, r.top, r.right - 1, r.bottom - 1}, seen))
            return false;
        return seen.Width() == 320 && seen.Height() == 240 && seen.PixelAt(0, 0) == TestPattern(0, 0) &&
               seen.PixelAt(319, 239) == TestPattern(319, 239);
    };
    ASSERT_TRUE(WaitFor(showsPattern)) << "the window's pixels never showed in the capture: at " << r.left << ","
                                        << r.top << " size " << seen.Width() << "x" << seen.Height() << " shown "
                                        << window.Shown() << ", first pixel " << std::hex << seen.PixelAt(0, 0)
                                        << " for " << TestPattern(0, 0) << ", middle " << seen.PixelAt(160, 120)
                                        << " for " << TestPattern(160, 120);
    int wrong = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) wrong += seen.PixelAt(x, y) != TestPattern(x, y);
    EXPECT_EQ(wrong, 0);
    // Where no window is, nothing can be read: black, as beyond a screen's edge. (Around the
    // window lies the frame the compositor drew, a window of its own.)
    ImageBuffer beside;
    ASSERT_TRUE(port.CaptureScreen({1300, 900, 1309, 909}, beside));
    EXPECT_EQ(beside.PixelAt(0, 0), 0u);
}

}  // namespace
