// Captures of the simulated desktop: windows composed over the background, black beyond the
// virtual screen, and the caller's picture reused when it has the size already, with nothing of
// its earlier contents left.

#include "platform/sim_desktop.h"

#include <gtest/gtest.h>

namespace {

constexpr Color kBackground = 0x703010;
constexpr Color kWindowColour = 0x11AA22;

}  // namespace

TEST(SimDesktopCapture, KeptPictureIsReusedAndFullyRedrawn) {
    SimDesktop sim(200, 100);
    sim.SetBackground(kBackground);
    const WindowHandle w = sim.AddWindow({"Window", "Frame", {20, 10, 60, 40}});
    sim.SetRenderer(w, [](ImageBuffer& pixels) { pixels.Fill(kWindowColour); });

    struct Case {
        const char* name;
        Rect r;
        Point probe;  // a pixel of the capture, and what it must show
        Color expected;
    };
    const Case cases[] = {
        {"inside the window", {25, 15, 34, 24}, {0, 0}, kWindowColour},
        {"same size, background", {100, 50, 109, 59}, {5, 5}, kBackground},
        {"same size, beyond the screen", {195, 95, 204, 104}, {9, 9}, kBlack},
        {"same size, across the window edge", {55, 35, 64, 44}, {0, 0}, kWindowColour},
    };
    ImageBuffer kept;
    ImageBuffer dirty(10, 10);
    dirty.Fill(kWhite);
    kept = dirty;
    const uint8_t* memory = kept.StoredBytes().data();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sim.CaptureScreen(c.r, kept));
        EXPECT_EQ(kept.StoredBytes().data(), memory);
        EXPECT_EQ(kept.PixelAt(c.probe.x, c.probe.y), c.expected);
        ImageBuffer fresh;
        ASSERT_TRUE(sim.CaptureScreen(c.r, fresh));
        EXPECT_EQ(kept, fresh);
    }

    ASSERT_TRUE(sim.CaptureScreen({0, 0, 19, 4}, kept));  // another size: a new picture
    EXPECT_EQ(kept.Width(), 20);
    EXPECT_EQ(kept.Height(), 5);

    sim.SetCaptureFails(true);
    kept.Fill(kWhite);
    EXPECT_FALSE(sim.CaptureScreen({0, 0, 19, 4}, kept));
    EXPECT_EQ(kept, ImageBuffer(20, 5));  // black, of the requested size
}
