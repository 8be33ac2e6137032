#include "zorvik/main_window_layout.h"

#include <gtest/gtest.h>

using namespace main_window;

TEST(MainWindowDpi, AdjustmentBySkinSize) {
    struct Case {
        int32_t dpiX, dpiY;
        DpiAdjustment expected;
    };
    const Placement display{8, 11, 220, 180};
    const Case cases[] = {
        {96, 96, {}},
        {96, 97, {}},  // the mean is truncated to 96
        {72, 72, {}},
        {120, 120, {true, display, 233, 387}},  // 227 x 1.03 = 233.81, 328 x 1.18 = 387.04
        {120, 121, {true, display, 233, 387}},  // mean 120
        {121, 121, {true, display, 233, 396}},
        {144, 144, {true, display, 233, 396}},  // 328 x 1.21 = 396.88
        {145, 145, {true, display, 233, 455}},  // 328 x 1.39 = 455.92
        {192, 192, {true, display, 233, 455}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlanDpiAdjustment(c.dpiX, c.dpiY, 227, 328), c.expected) << c.dpiX << "," << c.dpiY;
    }
}

TEST(MainWindowDpi, WindowGrowsUntilTheClientHoldsTheSkinDisplayAndButtons) {
    const DpiAdjustment at144 = PlanDpiAdjustment(144, 144, 227, 328);
    struct Case {
        int32_t clientWidth, clientHeight;
        ClientGrowth expected;
    };
    const Case cases[] = {
        {227, 307, {1, 21}},  // wine at 144 DPI: menu bar on two rows; the display ends at x 228
        {228, 328, {0, 0}},   // room enough
        {240, 340, {0, 0}},
        {200, 290, {28, 38}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanClientGrowth(at144, c.clientWidth, c.clientHeight, 227, 328), c.expected) << c.clientWidth;
    // At 96 DPI the DPI step does nothing, and neither does this.
    EXPECT_EQ(PlanClientGrowth(PlanDpiAdjustment(96, 96, 227, 328), 100, 100, 227, 328), ClientGrowth{});
}

TEST(MainWindowDpi, ClientFittedToTheSkinOnlyAt96AndWhenItDiffers) {
    struct Case {
        int32_t dpiX, dpiY, clientWidth, clientHeight;
        SkinFit expected;
    };
    const Case cases[] = {
        {96, 96, 227, 328, {}},                                // Windows' dialog font: exact already
        {96, 96, 227, 310, {true, 0, 18, kDisplayPlace}},       // a smaller font
        {96, 97, 230, 340, {true, -3, -12, kDisplayPlace}},     // a larger one
        {120, 120, 227, 310, {}},                               // the DPI step sizes the window
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlanSkinFit(c.dpiX, c.dpiY, c.clientWidth, c.clientHeight, 227, 328), c.expected)
            << c.dpiX << " " << c.clientWidth << "x" << c.clientHeight;
    }
    EXPECT_EQ(PlanSkinFit(96, 96, 227, 310, 0, 0), SkinFit{}) << "no skin: nothing to fit";
}

TEST(MainWindowDpi, DpiValueIsTheTruncatedMean) {
    EXPECT_EQ(DpiValue(96, 97), 96);
    EXPECT_EQ(DpiValue(96, 98), 97);
    EXPECT_EQ(DpiValue(144, 145), 144);
}

TEST(MainWindowCollapse, CollapseThenExpandIsSymmetric) {
    const CollapseStep down = PlanCollapseStep(true, false);
    EXPECT_TRUE(down.collapse);
    EXPECT_EQ(down.buttonShift, -232);
    EXPECT_EQ(down.heightChange, -232);
    EXPECT_FALSE(down.showDisplay);
    EXPECT_FALSE(down.showHintEnabled);
    EXPECT_EQ(down.collapseText, "Expand");
    EXPECT_FALSE(down.expandedAfter);

    const CollapseStep up = PlanCollapseStep(false, false);
    EXPECT_FALSE(up.collapse);
    EXPECT_EQ(up.buttonShift + down.buttonShift, 0);
    EXPECT_EQ(up.heightChange + down.heightChange, 0);
    EXPECT_TRUE(up.showDisplay);
    EXPECT_TRUE(up.showHintEnabled);
    EXPECT_EQ(up.collapseText, "Collapse");
    EXPECT_TRUE(up.expandedAfter);
}

TEST(MainWindowCollapse, ShowHintStaysDisabledWhenExpandingDuringAutoPlay) {
    EXPECT_FALSE(PlanCollapseStep(false, true).showHintEnabled);
    EXPECT_FALSE(PlanCollapseStep(true, true).showHintEnabled);
}

TEST(MainWindowLayout, FixedPlaces) {
    EXPECT_EQ(TickerAnchorPlace(227, 328), (Placement{152, 311, 71, 14}));
    EXPECT_EQ(CenteredIconOrigin(160, 40, 32, 32), (Point{64, 4}));
    EXPECT_EQ(CenteredIconOrigin(33, 33, 32, 32), (Point{1, 1}));
    // The buttons tile the skin's button area with a gap of 2 and 1 pixels, each the picture size.
    EXPECT_EQ(kButtonPlaces[0].id, kShowHintButton);
    EXPECT_EQ(kButtonPlaces[0].place, (Placement{9, 236, 104, 31}));
    EXPECT_EQ(kButtonPlaces[1].place, (Placement{9, 269, 104, 31}));
    EXPECT_EQ(kButtonPlaces[2].place, (Placement{116, 236, 104, 31}));
    EXPECT_EQ(kButtonPlaces[3].place, (Placement{116, 269, 104, 31}));
}
