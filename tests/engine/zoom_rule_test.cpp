#include "engine/zoom_rule.h"

#include <gtest/gtest.h>

#include "platform/desktop.h"

namespace {

constexpr KeyChord kReset{virtual_keys::kControl, virtual_keys::kDigit0};
constexpr KeyChord kOut{virtual_keys::kControl, virtual_keys::kOemMinus};
constexpr KeyChord kIn{virtual_keys::kControl, virtual_keys::kOemPlus};

// Ctrl+0 followed by count presses of the other chord.
std::vector<KeyChord> ResetThen(int count, KeyChord press = kOut) {
    std::vector<KeyChord> chords{kReset};
    for (int i = 0; i < count; ++i) chords.push_back(press);
    return chords;
}

}  // namespace

TEST(ZoomRuleTest, ScaleToKeySequenceTable) {
    const struct {
        int32_t dpi;
        int32_t scale;
        bool supported;
        int32_t zoom;
        std::vector<KeyChord> chords;
    } cases[] = {
        {96, 100, true, 100, ResetThen(0)},   {120, 125, true, 80, ResetThen(2)},  {144, 150, true, 67, ResetThen(4)},
        {192, 200, true, 50, ResetThen(5)},   {288, 300, true, 33, ResetThen(6)},  {384, 400, true, 25, ResetThen(7)},
        // No zoom step is 1 / scale: Ctrl+0 alone, and the player is told.
        {168, 175, false, 100, ResetThen(0)}, {216, 225, false, 100, ResetThen(0)},
        {240, 250, false, 100, ResetThen(0)}, {336, 350, false, 100, ResetThen(0)},
        {100, 104, false, 100, ResetThen(0)},  // a DPI that is no Windows scale
        // Below 100 % the page zooms in: 48 DPI is half size, undone by 200 % (five steps up).
        {48, 50, true, 200, ResetThen(5, kIn)}, {72, 75, false, 100, ResetThen(0)},
        // No DPI at all counts as 100 %.
        {0, 100, true, 100, ResetThen(0)},    {-5, 100, true, 100, ResetThen(0)},
    };
    for (const auto& c : cases) {
        const ZoomPlan plan = PlanPageZoom(c.dpi);
        EXPECT_EQ(plan.scalePercent, c.scale) << c.dpi;
        EXPECT_EQ(plan.supported, c.supported) << c.dpi;
        EXPECT_EQ(plan.zoomPercent, c.zoom) << c.dpi;
        EXPECT_EQ(plan.chords, c.chords) << c.dpi;
    }
}

TEST(ZoomRuleTest, ScalesAndDpiConvertBothWays) {
    for (const int32_t percent : {100, 125, 150, 175, 200, 225, 250, 300, 350, 400, 450, 500})
        EXPECT_EQ(ScalePercentOfDpi(DpiOfScalePercent(percent)), percent);
    EXPECT_EQ(DpiOfScalePercent(125), 120);
    EXPECT_EQ(DpiOfScalePercent(150), 144);
    EXPECT_EQ(ScalePercentOfDpi(97), 101);  // rounded, not truncated
    EXPECT_EQ(SupportedScalePercents(), (std::vector<int32_t>{100, 125, 150, 200, 300, 400}));
}

TEST(ZoomRuleTest, PlayerIsToldWhichScalesWork) {
    EXPECT_EQ(UnsupportedScaleMessage(175),
              "Display scale 175 % cannot be matched: set it to 100, 125, 150, 200, 300 or 400 %");
    EXPECT_EQ(UnsupportedScaleTexts(225), (std::vector<std::string>{"Scale 225%: no match", "Use 100-150,200,300,400%"}));
}

namespace {

BrowserZoom FirefoxProfile(std::string_view values, int32_t minPercent = 30, int32_t maxPercent = 500) {
    const auto zoom = FirefoxZoomFromPrefs(values, minPercent, maxPercent);
    EXPECT_TRUE(zoom) << values;
    return zoom.value_or(BrowserZoom{});
}

}  // namespace

// Scales x browsers: the presses that undo the scale in each browser's own steps, or none and the
// words that name the scale and what works there.
TEST(ZoomRuleTest, EachBrowserUndoesTheScaleWithItsOwnSteps) {
    const BrowserZoom chromium = DefaultBrowserZoom(BrowserKind::Chromium);
    const BrowserZoom firefox = DefaultBrowserZoom(BrowserKind::Firefox);
    // A player's about:config with the older steps: 67 % is 0.67, not two thirds.
    const BrowserZoom firefoxOld = FirefoxProfile(".3,.5,.67,.8,.9,1,1.1,1.2,1.33,1.5,1.7,2,2.4,3,4,5");
    const BrowserZoom firefoxQuarter = FirefoxProfile(".25,.5,1,2", 20);
    const struct {
        const char* browser;
        const BrowserZoom& zoom;
        int32_t scale;
        int32_t zoomPercent;  // 0: no step undoes the scale
        std::vector<KeyChord> chords;
    } cases[] = {
        {"Chromium", chromium, 100, 100, ResetThen(0)}, {"Chromium", chromium, 125, 80, ResetThen(2)},
        {"Chromium", chromium, 150, 67, ResetThen(4)},  {"Chromium", chromium, 175, 0, ResetThen(0)},
        {"Chromium", chromium, 200, 50, ResetThen(5)},  {"Chromium", chromium, 250, 0, ResetThen(0)},
        {"Chromium", chromium, 300, 33, ResetThen(6)},
        {"Firefox", firefox, 100, 100, ResetThen(0)},   {"Firefox", firefox, 125, 80, ResetThen(2)},
        {"Firefox", firefox, 150, 0, ResetThen(0)},     {"Firefox", firefox, 175, 0, ResetThen(0)},
        {"Firefox", firefox, 200, 50, ResetThen(5)},    {"Firefox", firefox, 250, 40, ResetThen(6)},
        {"Firefox", firefox, 300, 0, ResetThen(0)},     {"Firefox", firefox, 400, 0, ResetThen(0)},
        {"Firefox", firefox, 50, 200, ResetThen(10, kIn)},
        {"Firefox older steps", firefoxOld, 150, 0, ResetThen(0)},
        {"Firefox older steps", firefoxOld, 200, 50, ResetThen(4)},
        {"Firefox older steps", firefoxOld, 250, 0, ResetThen(0)},
        {"Firefox quarter steps", firefoxQuarter, 400, 25, ResetThen(2)},
        {"Firefox quarter steps", firefoxQuarter, 125, 0, ResetThen(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.browser) + " at " + std::to_string(c.scale) + " %");
        const ZoomPlan plan = PlanPageZoom(DpiOfScalePercent(c.scale), c.zoom);
        EXPECT_EQ(plan.supported, c.zoomPercent != 0);
        EXPECT_EQ(plan.zoomPercent, c.zoomPercent == 0 ? 100 : c.zoomPercent);
        EXPECT_EQ(plan.chords, c.chords);
    }
    EXPECT_EQ(SupportedScalePercents(firefox), (std::vector<int32_t>{100, 125, 200, 250}));
    EXPECT_EQ(UnsupportedScaleMessage(150, firefox),
              "Display scale 150 % cannot be matched in Firefox: set it to 100, 125, 200 or 250 %, or play in Chrome, "
              "Edge or Chromium");
    EXPECT_EQ(UnsupportedScaleTexts(150, firefox), (std::vector<std::string>{"Scale 150%: no match", "Use 100-125,200,250%"}));
    EXPECT_EQ(UnsupportedScaleMessage(175, chromium), UnsupportedScaleMessage(175));
}

TEST(ZoomRuleTest, BrowserIsKnownByItsWindowClass) {
    EXPECT_EQ(BrowserOfClass("MozillaWindowClass"), BrowserKind::Firefox);
    EXPECT_EQ(BrowserOfClass("Chrome_WidgetWin_1"), BrowserKind::Chromium);
    EXPECT_EQ(BrowserOfClass("IEFrame"), BrowserKind::Chromium);
}

// Firefox reads its list as numbers, sorts it and drops the steps beyond its bounds; a list that
// cannot be read, or has no 100 % for Ctrl+0 to land on, is not used.
TEST(ZoomRuleTest, FirefoxStepsFromItsPreferences) {
    const auto steps = [](std::string_view values, int32_t minPercent = 30, int32_t maxPercent = 500) {
        const auto zoom = FirefoxZoomFromPrefs(values, minPercent, maxPercent);
        return zoom ? zoom->steps : std::vector<ZoomStep>{};
    };
    EXPECT_EQ(steps("2, 1 ,.5,0.5"), (std::vector<ZoomStep>{{1, 2}, {1, 1}, {2, 1}}));
    EXPECT_EQ(steps(".2,.3,1,5,6"), (std::vector<ZoomStep>{{3, 10}, {1, 1}, {5, 1}}));
    EXPECT_EQ(steps(".2,1", 10, 100), (std::vector<ZoomStep>{{1, 5}, {1, 1}}));
    EXPECT_EQ(steps("1.25,1"), (std::vector<ZoomStep>{{1, 1}, {5, 4}}));
    for (const std::string_view bad : {"", ".5,2", "1,abc", "1,,2", "1,-.5", "1,0", "1;2", "1,.5e1"})
        EXPECT_FALSE(FirefoxZoomFromPrefs(bad)) << bad;
    EXPECT_EQ(DefaultBrowserZoom(BrowserKind::Firefox).steps.front(), (ZoomStep{3, 10}));
    EXPECT_EQ(DefaultBrowserZoom(BrowserKind::Firefox).steps.size(), 25u);
}
